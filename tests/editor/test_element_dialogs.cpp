// The element dialogs driven as a user drives them: the lists they write, read back and rewrite.

#include <QTextBlock>
#include <QTextLayout>

#include "test_driving.h"

using namespace pw;
using namespace pw::test;

namespace {

// Part of what the dialogs write, as a user reads it in the list.
const Lines kTwoHeaders = {
    "<>Kopf: DIA_Wirt_Hallo | Wirt | important | \"Hallo!\" | ",
    "    <>Message: Wirt, 5 | Zum Helden : ",
    "    :  :Message: \"Was darf es sein?\"",
    "    <>Gespr\xe4"
    "ch beenden:",
    "    <>",
    ":  :Ende von Kopf: \"DIA_Wirt_Hallo\"",
    "<>Kopf: DIA_Wirt_Arbeit | Wirt | \"Hast du Arbeit?\" | ",
    "    <>Condition:",
    "        <>Eigener Code: ",
    "        :  :Code: if (Npc_KnowsInfo (hero, DIA_Wirt_Hallo))",
    "        :  :Code: {",
    "        :  :Code:         return 1;",
    "        :  :Code: };",
    "        <>",
    "    :  :Ende von Condition:",
    "    <>Message: Der Held, 7 | Zu Wirt : ",
    "    :  :Message: \"Hast du Arbeit f\xfcr mich?\"",
    "    <>Gespr\xe4"
    "ch beenden:",
    "    <>",
    ":  :Ende von Kopf: \"DIA_Wirt_Arbeit\"",
    "<>",
};

}  // namespace

class ElementDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  // Header with a condition block, own code in it, two messages and the end of conversation.
  void buildsTheGrussList() {
    TestEditor t;
    ShowWithList(t, {"<>"});
    InsertKopf(t, 0, {"Gruss", "Bauer", "Hallo!", {}, true, false, true});
    COMPARE_LINES(
        ListLines(t),
        (Lines{"<>Kopf: Gruss | Bauer | important | \"Hallo!\" | ", "    <>Condition:", "        <>",
               "    :  :Ende von Condition:", "    <>", ":  :Ende von Kopf: \"Gruss\"", "<>"}));
    // The line below the head line is selected after "Ok".
    QCOMPARE(SelectedRow(t), 1);
    InsertCode(t, 2, QStringLiteral("return 1;"));
    QVERIFY2(t.prompter.errors.isEmpty(), qPrintable(t.prompter.errors.join(QLatin1Char('|'))));
    InsertMessage(t, 6, {{}, QStringLiteral("15"), {}, QStringLiteral("Hallo!")});
    InsertMessage(t, 8,
                  {QStringLiteral("Bauer"), QStringLiteral("2"), QStringLiteral("Zum Helden"),
                   QStringLiteral("Was willst du?")});
    InsertGespraechBeenden(t, 10);
    COMPARE_LINES(ListLines(t), (Lines{
                                    "<>Kopf: Gruss | Bauer | important | \"Hallo!\" | ",
                                    "    <>Condition:",
                                    "        <>Eigener Code: ",
                                    "        :  :Code: return 1;",
                                    "        <>",
                                    "    :  :Ende von Condition:",
                                    "    <>Message: Der Held, 15 | Zu Bauer : ",
                                    "    :  :Message: \"Hallo!\"",
                                    "    <>Message: Bauer, 2 | Zum Helden : ",
                                    "    :  :Message: \"Was willst du?\"",
                                    "    <>Gespr\xe4"
                                    "ch beenden:",
                                    "    <>",
                                    ":  :Ende von Kopf: \"Gruss\"",
                                    "<>",
                                }));
    QCOMPARE(SelectedRow(t), 11);
    QVERIFY(t.prompter.errors.isEmpty());
  }
};

QTEST_MAIN(ElementDialogsTest)
#include "test_element_dialogs.moc"
