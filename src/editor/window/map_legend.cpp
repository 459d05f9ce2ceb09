/*
 * Shows the map legend: a fixed list of entries, each a node or edge sample drawn by MapPicture's
 * own painting, followed by its name. The constructor builds the entries once and gives screen
 * readers their names. layout() places the entries left to right and wraps to a new row when one
 * would pass the width. heightForWidth, paintEvent and entryRects all use layout(), so the height
 * Qt reserves matches what is painted.
 */
#include "window/map_legend.h"

#include <QPainter>
#include <algorithm>

namespace pw {
namespace {

// A sample is 34 by 18; its text starts 5 to its right; entries stand 14 apart and rows 3 apart.
constexpr int kSampleWidth = 34;
constexpr int kSampleHeight = 18;
constexpr int kTextGap = 5;
constexpr int kEntryGap = 14;
constexpr int kRowGap = 3;

}  // namespace

MapLegend::MapLegend(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PnKarteLegende"));
  using Look = MapPicture::Look;
  // By default a node sample is neither permanent nor ends the talk.
  const auto node = [](const QString& text, Look look, bool permanent = false, bool endsTalk = false) {
    Entry e;
    e.text = text;
    e.node = {look, permanent, endsTalk};
    return e;
  };
  const auto edge = [](const QString& text, map::EdgeKind kind) {
    Entry e;
    e.text = text;
    e.edge = true;
    e.edgeKind = kind;
    return e;
  };
  entries_ = {node(QStringLiteral("Dialog"), Look::Dialogue),
              node(QStringLiteral("wichtig"), Look::Important),
              node(QStringLiteral("dauerhaft"), Look::Dialogue, true),
              node(QStringLiteral("beendet das Gespr\u00e4ch"), Look::Dialogue, false, true),
              node(QStringLiteral("Zweig einer Auswahl"), Look::Handler),
              node(QStringLiteral("nicht in dieser Liste"), Look::HandlerElsewhere),
              node(QStringLiteral("nicht erreichbar"), Look::Unreachable),
              node(QStringLiteral("fehlt"), Look::Missing),
              edge(QStringLiteral("setzt voraus"), map::EdgeKind::Requires),
              edge(QStringLiteral("nur vor"), map::EdgeKind::RequiresNot),
              edge(QStringLiteral("fragt nach"), map::EdgeKind::Asks),
              edge(QStringLiteral("bietet an"), map::EdgeKind::Offers)};
  QStringList names;
  for (const Entry& e : entries_) {
    // The double border shows only in the drawing, so the spoken description names it.
    names << (e.node.permanent ? e.text + QStringLiteral(" (doppelter Rand)") : e.text);
  }
  setAccessibleName(QStringLiteral("Legende der Karte"));
  setAccessibleDescription(names.join(QStringLiteral(", ")));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// The taller of sample and text, plus 2: with a font height of 15 a row is 20.
int MapLegend::rowHeight() const { return std::max(kSampleHeight, fontMetrics().height()) + 2; }

int MapLegend::entryWidth(const Entry& entry) const {
  return kSampleWidth + kTextGap + fontMetrics().horizontalAdvance(entry.text) + 1;
}

std::vector<QRect> MapLegend::layout(int width) const {
  std::vector<QRect> rects;
  int x = 0, y = 0;
  const int h = rowHeight();
  for (const Entry& e : entries_) {
    const int w = entryWidth(e);
    // An entry wraps only when x is past 0, so one wider than the width stays alone on its row
    // instead of leaving an empty row. At width 200, entries of 120 and 100: the second would end
    // at 234, so it goes to y = h + 3.
    if (x > 0 && x + w > width) {
      x = 0;
      y += h + kRowGap;
    }
    rects.emplace_back(x, y, w, h);
    x += w + kEntryGap;
  }
  return rects;
}

int MapLegend::heightForWidth(int width) const {
  const std::vector<QRect> rects = layout(width);
  // bottom() is y + h - 1, so one is added.
  return rects.empty() ? 0 : rects.back().bottom() + 1;
}

QSize MapLegend::sizeHint() const {
  int all = 0;
  // All entries in one row, each followed by its gap.
  for (const Entry& e : entries_) all += entryWidth(e) + kEntryGap;
  return {all, rowHeight()};
}

QSize MapLegend::minimumSizeHint() const {
  int widest = 0;
  // The widest entry alone: no narrower width can show its text uncut.
  for (const Entry& e : entries_) widest = std::max(widest, entryWidth(e));
  return {widest, rowHeight()};
}

void MapLegend::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const std::vector<QRect> rects = layout(width());
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    const QRect r = rects[i];
    // The sample is inset by 1 and centred on the row's middle.
    const QRectF sample(r.left() + 1, r.center().y() - kSampleHeight / 2.0 + 0.5, kSampleWidth - 2,
                        kSampleHeight - 1);
    if (e.edge) {
      MapPicture::PaintEdgeSample(painter, QPointF(sample.left(), sample.center().y()),
                                  QPointF(sample.right(), sample.center().y()), e.edgeKind);
    } else {
      // A permanent dialogue's two borders stand 4 points apart: the sample keeps them apart too.
      MapPicture::PaintNode(painter, sample, e.node, {}, font(), false);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(
        QRect(r.left() + kSampleWidth + kTextGap, r.top(), r.width() - kSampleWidth - kTextGap, r.height()),
        Qt::AlignLeft | Qt::AlignVCenter, e.text);
  }
}

}  // namespace pw
