/*
 * Converts between Windows-1252 bytes and QString one UTF-16 unit at a time through a 256-entry
 * decode table. It also lists, and names in a message, the characters the code page cannot hold.
 */
#include "bridge/text_codec.h"

#include <QStringList>

#include "text/cp1252.h"

namespace pw {

namespace {

struct DecodeTable {
  char16_t unicode[256];
  DecodeTable() {
    for (int b = 0; b < 256; ++b)
      unicode[b] = static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(b)));
  }
};

const char16_t* Decode() {
  // As a function-local static, the table is filled once, at the first call.
  static const DecodeTable table;
  return table.unicode;
}

}  // namespace

QString FromCp1252(std::string_view bytes) {
  // Each byte decodes to exactly one UTF-16 unit, so the string is sized up front and filled in
  // place.
  QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* data = out.data();
  const char16_t* decode = Decode();
  for (size_t i = 0; i < bytes.size(); ++i) data[i] = QChar(decode[static_cast<unsigned char>(bytes[i])]);
  return out;
}

std::string ToCp1252(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      ++i;
      out += '?';
      continue;
    }
    const int b = UnicodeToCp1252(c.unicode());
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

QString Cp1252Missing(const QString& text) {
  QString missing;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    QString character(c);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      // A pair is kept whole and never checked, since it has no byte in the code page. A lone
      // surrogate is checked like any other unit.
      character += text.at(++i);
    } else if (UnicodeToCp1252(c.unicode()) >= 0) {
      continue;
    }
    if (!missing.contains(character)) missing += character;
  }
  return missing;
}

QString Cp1252MissingMessage(const QString& missing) {
  QStringList each;
  for (qsizetype i = 0; i < missing.size(); ++i) {
    // Cp1252Missing keeps pairs whole, so a high surrogate is taken together with the unit after
    // it.
    if (missing.at(i).isHighSurrogate() && i + 1 < missing.size()) {
      each << missing.mid(i++, 2);
    } else {
      each << QString(missing.at(i));
    }
  }
  return QStringLiteral("Diese Zeichen kann Windows-1252 nicht speichern: ") + each.join(QLatin1Char(' ')) +
         QStringLiteral("\nIm Skript st\u00fcnde an ihrer Stelle ein \"?\". Bitte ersetzen Sie sie.");
}

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace pw
