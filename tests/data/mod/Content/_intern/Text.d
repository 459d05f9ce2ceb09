const string DIALOG_ENDE = "ENDE";
const string DIALOG_BACK = "Zurück";
const string TOPIC_Lobart = "Die Rüben des Lobart";
const string TOPIC_Kopie = TOPIC_Lobart;
const string FONT_Screen = "font_old_20_white.tga";
const string TXT_Zauber[3] = { "Licht", "Feuerball", DIALOG_ENDE };
