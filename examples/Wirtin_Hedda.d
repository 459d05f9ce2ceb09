// ************************************************************
// 	Hedda, die Wirtin des Krummen Ankers
// 	Ein Beispiel zur Dialogkarte: Ketten von Npc_KnowsInfo,
// 	Auswahl-Zweige und Dialoge anderer Dateien.
// ************************************************************

// ************************************************************
// 			EXIT
// ************************************************************

INSTANCE DIA_Hedda_EXIT (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 999;
	condition   = DIA_Hedda_EXIT_Condition;
	information = DIA_Hedda_EXIT_Info;
	permanent   = TRUE;
	description = DIALOG_ENDE;
};

FUNC INT DIA_Hedda_EXIT_Condition()
{
	return TRUE;
};

FUNC VOID DIA_Hedda_EXIT_Info()
{
	AI_StopProcessInfos (self);
};

// ************************************************************
// 			Hallo
// ************************************************************

INSTANCE DIA_Hedda_Hallo (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 1;
	condition   = DIA_Hedda_Hallo_Condition;
	information = DIA_Hedda_Hallo_Info;
	important   = TRUE;
	permanent   = FALSE;
};

FUNC INT DIA_Hedda_Hallo_Condition()
{
	if (Npc_IsInState (self, ZS_Talk))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Hallo_Info()
{
	AI_Output (self, other, "DIA_Hedda_Hallo_17_00"); //Na, noch ein durstiges Gesicht. Willkommen im Krummen Anker.
	AI_Output (other, self, "DIA_Hedda_Hallo_15_01"); //Krummer Anker?
	AI_Output (self, other, "DIA_Hedda_Hallo_17_02"); //Frag nicht. Setz dich, aber mach keinen Ärger.
};

// ************************************************************
// 			Wer
// ************************************************************

INSTANCE DIA_Hedda_Wer (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 2;
	condition   = DIA_Hedda_Wer_Condition;
	information = DIA_Hedda_Wer_Info;
	permanent   = FALSE;
	description = "Wer bist du?";
};

FUNC INT DIA_Hedda_Wer_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Hallo))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Wer_Info()
{
	AI_Output (other, self, "DIA_Hedda_Wer_15_00"); //Wer bist du?
	AI_Output (self, other, "DIA_Hedda_Wer_17_01"); //Hedda. Mir gehört der Laden, seit mein Mann auf See geblieben ist.
};

// ************************************************************
// 			Anker
// ************************************************************

INSTANCE DIA_Hedda_Anker (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 3;
	condition   = DIA_Hedda_Anker_Condition;
	information = DIA_Hedda_Anker_Info;
	permanent   = FALSE;
	description = "Warum heißt die Schänke so?";
};

FUNC INT DIA_Hedda_Anker_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Wer))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Anker_Info()
{
	AI_Output (other, self, "DIA_Hedda_Anker_15_00"); //Warum heißt die Schänke Krummer Anker?
	AI_Output (self, other, "DIA_Hedda_Anker_17_01"); //Weil der Anker über der Tür krumm ist. Mein Mann hat ihn selbst geschmiedet.
	AI_Output (self, other, "DIA_Hedda_Anker_17_02"); //Er konnte segeln. Schmieden konnte er nicht.
};

// ************************************************************
// 			Zimmer
// ************************************************************

INSTANCE DIA_Hedda_Zimmer (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 4;
	condition   = DIA_Hedda_Zimmer_Condition;
	information = DIA_Hedda_Zimmer_Info;
	permanent   = FALSE;
	description = "Hast du ein Zimmer frei?";
};

FUNC INT DIA_Hedda_Zimmer_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Hallo))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Zimmer_Info()
{
	AI_Output (other, self, "DIA_Hedda_Zimmer_15_00"); //Hast du ein Zimmer frei?
	AI_Output (self, other, "DIA_Hedda_Zimmer_17_01"); //Eins unterm Dach. Zwanzig Goldstücke die Nacht.
	Info_ClearChoices (DIA_Hedda_Zimmer);
	Info_AddChoice (DIA_Hedda_Zimmer, "Kann ich dafür arbeiten?", DIA_Hedda_Zimmer_Arbeit);
	Info_AddChoice (DIA_Hedda_Zimmer, "Zu teuer.", DIA_Hedda_Zimmer_Nein);
	if (Npc_HasItems (other, ItMi_Gold) >= 20)
	{
		Info_AddChoice (DIA_Hedda_Zimmer, "Ich nehme es.", DIA_Hedda_Zimmer_Ja);
	};
};

FUNC VOID DIA_Hedda_Zimmer_Arbeit()
{
	AI_Output (other, self, "DIA_Hedda_Zimmer_Arbeit_15_00"); //Kann ich dafür arbeiten?
	AI_Output (self, other, "DIA_Hedda_Zimmer_Arbeit_17_01"); //Arbeit gibt es immer. Was kannst du?
	Info_ClearChoices (DIA_Hedda_Zimmer);
	Info_AddChoice (DIA_Hedda_Zimmer, DIALOG_BACK, DIA_Hedda_Zimmer_Zurueck);
	Info_AddChoice (DIA_Hedda_Zimmer, "Holz hacken.", DIA_Hedda_Zimmer_Holz);
	Info_AddChoice (DIA_Hedda_Zimmer, "Abwaschen.", DIA_Hedda_Zimmer_Abwasch);
};

FUNC VOID DIA_Hedda_Zimmer_Zurueck()
{
	Info_ClearChoices (DIA_Hedda_Zimmer);
};

FUNC VOID DIA_Hedda_Zimmer_Holz()
{
	AI_Output (other, self, "DIA_Hedda_Zimmer_Holz_15_00"); //Holz hacken.
	AI_Output (self, other, "DIA_Hedda_Zimmer_Holz_17_01"); //Hinterm Haus liegt genug. Bis heute Abend.
	MIS_Hedda_Holz = LOG_RUNNING;
	Info_ClearChoices (DIA_Hedda_Zimmer);
};

FUNC VOID DIA_Hedda_Zimmer_Abwasch()
{
	AI_Output (other, self, "DIA_Hedda_Zimmer_Abwasch_15_00"); //Abwaschen.
	AI_Output (self, other, "DIA_Hedda_Zimmer_Abwasch_17_01"); //Der Eimer steht in der Küche. Zerbrich mir nichts.
	MIS_Hedda_Abwasch = LOG_RUNNING;
	Info_ClearChoices (DIA_Hedda_Zimmer);
};

FUNC VOID DIA_Hedda_Zimmer_Nein()
{
	AI_Output (other, self, "DIA_Hedda_Zimmer_Nein_15_00"); //Zu teuer.
	AI_Output (self, other, "DIA_Hedda_Zimmer_Nein_17_01"); //Dann schlaf am Hafen. Die Möwen nehmen nichts.
	Info_ClearChoices (DIA_Hedda_Zimmer);
};

FUNC VOID DIA_Hedda_Zimmer_Ja()
{
	AI_Output (other, self, "DIA_Hedda_Zimmer_Ja_15_00"); //Ich nehme es.
	AI_Output (self, other, "DIA_Hedda_Zimmer_Ja_17_01"); //Die Treppe hoch, zweite Tür. Schnarch nicht zu laut.
	B_GiveInvItems (other, self, ItMi_Gold, 20);
	Info_ClearChoices (DIA_Hedda_Zimmer);
};

// ************************************************************
// 			HolzFertig
// ************************************************************

INSTANCE DIA_Hedda_HolzFertig (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 5;
	condition   = DIA_Hedda_HolzFertig_Condition;
	information = DIA_Hedda_HolzFertig_Info;
	permanent   = FALSE;
	description = "Das Holz ist gehackt.";
};

FUNC INT DIA_Hedda_HolzFertig_Condition()
{
	if (MIS_Hedda_Holz == LOG_RUNNING)
	&& (Npc_KnowsInfo (other, DIA_Hedda_Zimmer))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_HolzFertig_Info()
{
	AI_Output (other, self, "DIA_Hedda_HolzFertig_15_00"); //Das Holz ist gehackt.
	AI_Output (self, other, "DIA_Hedda_HolzFertig_17_01"); //Ordentlich gestapelt sogar. Das Zimmer gehört dir für heute Nacht.
	MIS_Hedda_Holz = LOG_SUCCESS;
	B_GivePlayerXP (XP_Hedda_Holz);
};

// ************************************************************
// 			AbwaschFertig
// ************************************************************

INSTANCE DIA_Hedda_AbwaschFertig (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 6;
	condition   = DIA_Hedda_AbwaschFertig_Condition;
	information = DIA_Hedda_AbwaschFertig_Info;
	permanent   = FALSE;
	description = "Der Abwasch ist erledigt.";
};

FUNC INT DIA_Hedda_AbwaschFertig_Condition()
{
	if (MIS_Hedda_Abwasch == LOG_RUNNING)
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_AbwaschFertig_Info()
{
	AI_Output (other, self, "DIA_Hedda_AbwaschFertig_15_00"); //Der Abwasch ist erledigt.
	AI_Output (self, other, "DIA_Hedda_AbwaschFertig_17_01"); //Und keine Scherbe? Du bist besser als mein letzter Knecht.
	MIS_Hedda_Abwasch = LOG_SUCCESS;
	B_GivePlayerXP (XP_Hedda_Abwasch);
};

// ************************************************************
// 			Essen
// ************************************************************

INSTANCE DIA_Hedda_Essen (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 7;
	condition   = DIA_Hedda_Essen_Condition;
	information = DIA_Hedda_Essen_Info;
	permanent   = TRUE;
	description = "Was gibt es zu essen?";
};

FUNC INT DIA_Hedda_Essen_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Hallo))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Essen_Info()
{
	AI_Output (other, self, "DIA_Hedda_Essen_15_00"); //Was gibt es zu essen?
	AI_Output (self, other, "DIA_Hedda_Essen_17_01"); //Fischsuppe, Brot und Bier. Wie jeden Tag.
	Info_ClearChoices (DIA_Hedda_Essen);
	Info_AddChoice (DIA_Hedda_Essen, DIALOG_BACK, DIA_Hedda_Essen_Zurueck);
	Info_AddChoice (DIA_Hedda_Essen, "Ein Bier (4 Gold)", DIA_Hedda_Essen_Bier);
	Info_AddChoice (DIA_Hedda_Essen, "Brot (3 Gold)", DIA_Hedda_Essen_Brot);
	Info_AddChoice (DIA_Hedda_Essen, "Fischsuppe (6 Gold)", DIA_Hedda_Essen_Suppe);
};

FUNC VOID DIA_Hedda_Essen_Zurueck()
{
	Info_ClearChoices (DIA_Hedda_Essen);
};

FUNC VOID DIA_Hedda_Essen_Bier()
{
	AI_Output (self, other, "DIA_Hedda_Essen_Bier_17_00"); //Frisch vom Fass.
	B_GiveInvItems (other, self, ItMi_Gold, 4);
	CreateInvItems (other, ItFo_Bier, 1);
};

FUNC VOID DIA_Hedda_Essen_Brot()
{
	AI_Output (self, other, "DIA_Hedda_Essen_Brot_17_00"); //Von heute morgen. Fast.
	B_GiveInvItems (other, self, ItMi_Gold, 3);
	CreateInvItems (other, ItFo_Brot, 1);
};

FUNC VOID DIA_Hedda_Essen_Suppe()
{
	AI_Output (self, other, "DIA_Hedda_Essen_Suppe_17_00"); //Vorsicht, heiß.
	B_GiveInvItems (other, self, ItMi_Gold, 6);
	CreateInvItems (other, ItFo_Suppe, 1);
};

// ************************************************************
// 			Handel
// ************************************************************

INSTANCE DIA_Hedda_Handel (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 8;
	condition   = DIA_Hedda_Handel_Condition;
	information = DIA_Hedda_Handel_Info;
	permanent   = TRUE;
	trade       = TRUE;
	description = "Zeig mir deine Waren.";
};

FUNC INT DIA_Hedda_Handel_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Wer))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Handel_Info()
{
	AI_Output (other, self, "DIA_Hedda_Handel_15_00"); //Zeig mir deine Waren.
	B_GiveTradeInv (self);
};

// ************************************************************
// 			Neuigkeiten
// ************************************************************

INSTANCE DIA_Hedda_Neuigkeiten (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 10;
	condition   = DIA_Hedda_Neuigkeiten_Condition;
	information = DIA_Hedda_Neuigkeiten_Info;
	permanent   = FALSE;
	description = "Gibt es Neuigkeiten?";
};

FUNC INT DIA_Hedda_Neuigkeiten_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Wer))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Neuigkeiten_Info()
{
	AI_Output (other, self, "DIA_Hedda_Neuigkeiten_15_00"); //Gibt es Neuigkeiten?
	AI_Output (self, other, "DIA_Hedda_Neuigkeiten_17_01"); //Mein Koch ist verschwunden. Seit drei Tagen.
	AI_Output (self, other, "DIA_Hedda_Neuigkeiten_17_02"); //Und unten am Hafen wird nachts mehr ausgeladen, als der Hafenmeister weiß.
};

// ************************************************************
// 			Koch
// ************************************************************

INSTANCE DIA_Hedda_Koch (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 11;
	condition   = DIA_Hedda_Koch_Condition;
	information = DIA_Hedda_Koch_Info;
	permanent   = FALSE;
	description = "Dein Koch ist verschwunden?";
};

FUNC INT DIA_Hedda_Koch_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Neuigkeiten))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Koch_Info()
{
	AI_Output (other, self, "DIA_Hedda_Koch_15_00"); //Dein Koch ist verschwunden?
	AI_Output (self, other, "DIA_Hedda_Koch_17_01"); //Bruno. Ging abends Fisch holen und kam nicht wieder.
	AI_Output (self, other, "DIA_Hedda_Koch_17_02"); //Wenn du ihn findest, soll es dein Schaden nicht sein.
	Log_CreateTopic (TOPIC_HeddaKoch, LOG_MISSION);
	Log_SetTopicStatus (TOPIC_HeddaKoch, LOG_RUNNING);
	B_LogEntry (TOPIC_HeddaKoch, "Heddas Koch Bruno ist verschwunden. Er wollte Fisch am Hafen holen.");
	MIS_Hedda_Koch = LOG_RUNNING;
};

// ************************************************************
// 			KochFeinde
// ************************************************************

INSTANCE DIA_Hedda_KochFeinde (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 12;
	condition   = DIA_Hedda_KochFeinde_Condition;
	information = DIA_Hedda_KochFeinde_Info;
	permanent   = FALSE;
	description = "Hatte Bruno Feinde?";
};

FUNC INT DIA_Hedda_KochFeinde_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Koch))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_KochFeinde_Info()
{
	AI_Output (other, self, "DIA_Hedda_KochFeinde_15_00"); //Hatte Bruno Feinde?
	AI_Output (self, other, "DIA_Hedda_KochFeinde_17_01"); //Er schuldete Garek vom Fischmarkt Geld. Aber wer tut das nicht?
};

// ************************************************************
// 			KochGewohnheit
// ************************************************************

INSTANCE DIA_Hedda_KochGewohnheit (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 13;
	condition   = DIA_Hedda_KochGewohnheit_Condition;
	information = DIA_Hedda_KochGewohnheit_Info;
	permanent   = FALSE;
	description = "Wo war Bruno abends oft?";
};

FUNC INT DIA_Hedda_KochGewohnheit_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Koch))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_KochGewohnheit_Info()
{
	AI_Output (other, self, "DIA_Hedda_KochGewohnheit_15_00"); //Wo war Bruno abends oft?
	AI_Output (self, other, "DIA_Hedda_KochGewohnheit_17_01"); //Beim alten Leuchtturm. Er sagte, da beißen die Aale besser.
};

// ************************************************************
// 			KochSpur
// ************************************************************

INSTANCE DIA_Hedda_KochSpur (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 14;
	condition   = DIA_Hedda_KochSpur_Condition;
	information = DIA_Hedda_KochSpur_Info;
	permanent   = FALSE;
	description = "Ich habe eine Spur von Bruno.";
};

FUNC INT DIA_Hedda_KochSpur_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_KochGewohnheit))
	&& (Npc_HasItems (other, ItMi_BrunosMesser) >= 1)
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_KochSpur_Info()
{
	AI_Output (other, self, "DIA_Hedda_KochSpur_15_00"); //Ich habe Brunos Messer am Leuchtturm gefunden.
	AI_Output (self, other, "DIA_Hedda_KochSpur_17_01"); //Sein Messer? Das gibt er nie aus der Hand!
	B_LogEntry (TOPIC_HeddaKoch, "Am Leuchtturm lag Brunos Messer.");
};

// ************************************************************
// 			KochHafen
// ************************************************************

INSTANCE DIA_Hedda_KochHafen (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 15;
	condition   = DIA_Hedda_KochHafen_Condition;
	information = DIA_Hedda_KochHafen_Info;
	permanent   = FALSE;
	description = "Bruno sitzt bei den Schmugglern fest.";
};

FUNC INT DIA_Hedda_KochHafen_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_KochSpur))
	&& (Npc_KnowsInfo (other, DIA_Hedda_Keller))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_KochHafen_Info()
{
	AI_Output (other, self, "DIA_Hedda_KochHafen_15_00"); //Bruno sitzt bei den Schmugglern fest. Sie halten ihn im Keller unter dem Lagerhaus.
	AI_Output (self, other, "DIA_Hedda_KochHafen_17_01"); //Diese Ratten! Hol ihn da raus, bitte.
};

// ************************************************************
// 			KochGefunden
// ************************************************************

INSTANCE DIA_Hedda_KochGefunden (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 16;
	condition   = DIA_Hedda_KochGefunden_Condition;
	information = DIA_Hedda_KochGefunden_Info;
	permanent   = FALSE;
	description = "Bruno ist frei.";
};

FUNC INT DIA_Hedda_KochGefunden_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_KochHafen))
	&& (Bruno_Befreit == TRUE)
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_KochGefunden_Info()
{
	AI_Output (other, self, "DIA_Hedda_KochGefunden_15_00"); //Bruno ist frei. Er ist auf dem Weg hierher.
	AI_Output (self, other, "DIA_Hedda_KochGefunden_17_01"); //Den Göttern sei Dank. Ich schulde dir was.
	MIS_Hedda_Koch = LOG_SUCCESS;
	B_GivePlayerXP (XP_Hedda_Koch);
	Info_ClearChoices (DIA_Hedda_KochGefunden);
	Info_AddChoice (DIA_Hedda_KochGefunden, "Gib mir Gold.", DIA_Hedda_KochGefunden_Gold);
	Info_AddChoice (DIA_Hedda_KochGefunden, "Freies Essen wäre nett.", DIA_Hedda_KochGefunden_Essen);
};

FUNC VOID DIA_Hedda_KochGefunden_Gold()
{
	AI_Output (other, self, "DIA_Hedda_KochGefunden_Gold_15_00"); //Gib mir Gold.
	AI_Output (self, other, "DIA_Hedda_KochGefunden_Gold_17_01"); //Hier, hundert Stück. Mehr hab ich nicht.
	CreateInvItems (self, ItMi_Gold, 100);
	B_GiveInvItems (self, other, ItMi_Gold, 100);
	Info_ClearChoices (DIA_Hedda_KochGefunden);
};

FUNC VOID DIA_Hedda_KochGefunden_Essen()
{
	AI_Output (other, self, "DIA_Hedda_KochGefunden_Essen_15_00"); //Freies Essen wäre nett.
	AI_Output (self, other, "DIA_Hedda_KochGefunden_Essen_17_01"); //Abgemacht. Solange ich lebe, zahlst du hier nichts.
	Hedda_FreiesEssen = TRUE;
	Info_ClearChoices (DIA_Hedda_KochGefunden);
};

// ************************************************************
// 			KochTot
// ************************************************************

INSTANCE DIA_Hedda_KochTot (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 17;
	condition   = DIA_Hedda_KochTot_Condition;
	information = DIA_Hedda_KochTot_Info;
	permanent   = FALSE;
	description = "Bruno ist tot.";
};

FUNC INT DIA_Hedda_KochTot_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_KochHafen))
	&& (Npc_IsDead (VLK_471_Bruno))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_KochTot_Info()
{
	AI_Output (other, self, "DIA_Hedda_KochTot_15_00"); //Es tut mir leid. Bruno ist tot.
	AI_Output (self, other, "DIA_Hedda_KochTot_17_01"); //...
	AI_Output (self, other, "DIA_Hedda_KochTot_17_02"); //Geh. Ich will heute niemanden sehen.
	MIS_Hedda_Koch = LOG_FAILED;
	AI_StopProcessInfos (self);
};

// ************************************************************
// 			Schmuggler
// ************************************************************

INSTANCE DIA_Hedda_Schmuggler (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 20;
	condition   = DIA_Hedda_Schmuggler_Condition;
	information = DIA_Hedda_Schmuggler_Info;
	permanent   = FALSE;
	description = "Was wird nachts am Hafen ausgeladen?";
};

FUNC INT DIA_Hedda_Schmuggler_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Neuigkeiten))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Schmuggler_Info()
{
	AI_Output (other, self, "DIA_Hedda_Schmuggler_15_00"); //Was wird nachts am Hafen ausgeladen?
	AI_Output (self, other, "DIA_Hedda_Schmuggler_17_01"); //Kisten ohne Stempel. Frag mich nicht, ich will es nicht wissen.
};

// ************************************************************
// 			Lagerhaus
// ************************************************************

INSTANCE DIA_Hedda_Lagerhaus (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 21;
	condition   = DIA_Hedda_Lagerhaus_Condition;
	information = DIA_Hedda_Lagerhaus_Info;
	permanent   = FALSE;
	description = "Wem gehört das Lagerhaus am Kai?";
};

FUNC INT DIA_Hedda_Lagerhaus_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Schmuggler))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Lagerhaus_Info()
{
	AI_Output (other, self, "DIA_Hedda_Lagerhaus_15_00"); //Wem gehört das Lagerhaus am Kai?
	AI_Output (self, other, "DIA_Hedda_Lagerhaus_17_01"); //Offiziell dem Hafenmeister. Aber den Schlüssel hat Ramon.
};

// ************************************************************
// 			Ramon
// ************************************************************

INSTANCE DIA_Hedda_Ramon (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 22;
	condition   = DIA_Hedda_Ramon_Condition;
	information = DIA_Hedda_Ramon_Info;
	permanent   = FALSE;
	description = "Wer ist Ramon?";
};

FUNC INT DIA_Hedda_Ramon_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Lagerhaus))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Ramon_Info()
{
	AI_Output (other, self, "DIA_Hedda_Ramon_15_00"); //Wer ist Ramon?
	AI_Output (self, other, "DIA_Hedda_Ramon_17_01"); //Ein Kerl mit goldenem Zahn. Sitzt jeden Abend da hinten in der Ecke.
};

// ************************************************************
// 			Keller
// ************************************************************

INSTANCE DIA_Hedda_Keller (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 23;
	condition   = DIA_Hedda_Keller_Condition;
	information = DIA_Hedda_Keller_Info;
	permanent   = FALSE;
	description = "Unter dem Lagerhaus ist ein Keller.";
};

FUNC INT DIA_Hedda_Keller_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Ramon))
	&& (Npc_KnowsInfo (other, DIA_Ramon_Keller))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Keller_Info()
{
	AI_Output (other, self, "DIA_Hedda_Keller_15_00"); //Unter dem Lagerhaus ist ein Keller.
	AI_Output (self, other, "DIA_Hedda_Keller_17_01"); //Dann ist das der Ort, wo sie die Ware verstecken.
};

// ************************************************************
// 			Schluessel
// ************************************************************

INSTANCE DIA_Hedda_Schluessel (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 24;
	condition   = DIA_Hedda_Schluessel_Condition;
	information = DIA_Hedda_Schluessel_Info;
	permanent   = FALSE;
	description = "Ich brauche einen Weg in den Keller.";
};

FUNC INT DIA_Hedda_Schluessel_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Keller))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Schluessel_Info()
{
	AI_Output (other, self, "DIA_Hedda_Schluessel_15_00"); //Ich brauche einen Weg in den Keller.
	AI_Output (self, other, "DIA_Hedda_Schluessel_17_01"); //Ramon trinkt gern. Drei Krug Starkbier, und er schläft wie ein Stein.
	Info_ClearChoices (DIA_Hedda_Schluessel);
	Info_AddChoice (DIA_Hedda_Schluessel, "Gib ihm das Starkbier.", DIA_Hedda_Schluessel_Bier);
	Info_AddChoice (DIA_Hedda_Schluessel, "Ich nehme ihm den Schlüssel mit Gewalt ab.", DIA_Hedda_Schluessel_Gewalt);
};

FUNC VOID DIA_Hedda_Schluessel_Bier()
{
	AI_Output (other, self, "DIA_Hedda_Schluessel_Bier_15_00"); //Gib ihm das Starkbier.
	AI_Output (self, other, "DIA_Hedda_Schluessel_Bier_17_01"); //Ich schreib es auf deine Rechnung.
	Ramon_Betrunken = TRUE;
	Info_ClearChoices (DIA_Hedda_Schluessel);
};

FUNC VOID DIA_Hedda_Schluessel_Gewalt()
{
	AI_Output (other, self, "DIA_Hedda_Schluessel_Gewalt_15_00"); //Ich nehme ihm den Schlüssel mit Gewalt ab.
	AI_Output (self, other, "DIA_Hedda_Schluessel_Gewalt_17_01"); //Nicht in meiner Schänke! Raus mit euch, beide!
	Info_ClearChoices (DIA_Hedda_Schluessel);
	AI_StopProcessInfos (self);
};

// ************************************************************
// 			KellerLeer
// ************************************************************

INSTANCE DIA_Hedda_KellerLeer (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 25;
	condition   = DIA_Hedda_KellerLeer_Condition;
	information = DIA_Hedda_KellerLeer_Info;
	permanent   = FALSE;
	description = "Der Keller war leer.";
};

FUNC INT DIA_Hedda_KellerLeer_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Schluessel))
	&& (Npc_KnowsInfo (other, DIA_Bosun_Kisten))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_KellerLeer_Info()
{
	AI_Output (other, self, "DIA_Hedda_KellerLeer_15_00"); //Der Keller war leer. Jemand hat sie gewarnt.
	AI_Output (self, other, "DIA_Hedda_KellerLeer_17_01"); //Dann hat jemand geredet. Und ich weiß auch schon, wer.
};

// ************************************************************
// 			Verraeter
// ************************************************************

INSTANCE DIA_Hedda_Verraeter (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 26;
	condition   = DIA_Hedda_Verraeter_Condition;
	information = DIA_Hedda_Verraeter_Info;
	permanent   = FALSE;
	description = "Wer hat geredet?";
};

FUNC INT DIA_Hedda_Verraeter_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_KellerLeer))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Verraeter_Info()
{
	AI_Output (other, self, "DIA_Hedda_Verraeter_15_00"); //Wer hat geredet?
	AI_Output (self, other, "DIA_Hedda_Verraeter_17_01"); //Mein Schankbursche Tilo. Er hatte plötzlich neue Stiefel.
};

// ************************************************************
// 			TiloGestellt
// ************************************************************

INSTANCE DIA_Hedda_TiloGestellt (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 27;
	condition   = DIA_Hedda_TiloGestellt_Condition;
	information = DIA_Hedda_TiloGestellt_Info;
	permanent   = FALSE;
	description = "Ich habe Tilo zur Rede gestellt.";
};

FUNC INT DIA_Hedda_TiloGestellt_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Verraeter))
	&& (Npc_KnowsInfo (other, DIA_Tilo_Gestaendnis))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_TiloGestellt_Info()
{
	AI_Output (other, self, "DIA_Hedda_TiloGestellt_15_00"); //Ich habe Tilo zur Rede gestellt. Er hat alles zugegeben.
	AI_Output (self, other, "DIA_Hedda_TiloGestellt_17_01"); //Der kann sich seine neuen Stiefel sonstwo hinstecken.
};

// ************************************************************
// 			Stadt
// ************************************************************

INSTANCE DIA_Hedda_Stadt (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 30;
	condition   = DIA_Hedda_Stadt_Condition;
	information = DIA_Hedda_Stadt_Info;
	permanent   = TRUE;
	description = "Erzähl mir von der Stadt.";
};

FUNC INT DIA_Hedda_Stadt_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Wer))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Stadt_Info()
{
	AI_Output (other, self, "DIA_Hedda_Stadt_15_00"); //Erzähl mir von der Stadt.
	Info_ClearChoices (DIA_Hedda_Stadt);
	Info_AddChoice (DIA_Hedda_Stadt, DIALOG_BACK, DIA_Hedda_Stadt_Zurueck);
	Info_AddChoice (DIA_Hedda_Stadt, "Die Miliz?", DIA_Hedda_Stadt_Miliz);
	Info_AddChoice (DIA_Hedda_Stadt, "Der Hafenmeister?", DIA_Hedda_Stadt_Hafenmeister);
	Info_AddChoice (DIA_Hedda_Stadt, "Die Fischer?", DIA_Hedda_Stadt_Fischer);
};

FUNC VOID DIA_Hedda_Stadt_Zurueck()
{
	Info_ClearChoices (DIA_Hedda_Stadt);
};

FUNC VOID DIA_Hedda_Stadt_Miliz()
{
	AI_Output (self, other, "DIA_Hedda_Stadt_Miliz_17_00"); //Trinken viel, zahlen wenig, und nachts sieht man sie nie am Hafen.
};

FUNC VOID DIA_Hedda_Stadt_Hafenmeister()
{
	AI_Output (self, other, "DIA_Hedda_Stadt_Hafenmeister_17_00"); //Aldo. Zählt jedes Fass, das an Land kommt. Tagsüber.
};

FUNC VOID DIA_Hedda_Stadt_Fischer()
{
	AI_Output (self, other, "DIA_Hedda_Stadt_Fischer_17_00"); //Die ehrlichsten Leute hier. Und die ärmsten.
};

// ************************************************************
// 			Hafenmeister
// ************************************************************

INSTANCE DIA_Hedda_Hafenmeister (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 31;
	condition   = DIA_Hedda_Hafenmeister_Condition;
	information = DIA_Hedda_Hafenmeister_Info;
	permanent   = FALSE;
	description = "Wo finde ich den Hafenmeister?";
};

FUNC INT DIA_Hedda_Hafenmeister_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Stadt))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Hafenmeister_Info()
{
	AI_Output (other, self, "DIA_Hedda_Hafenmeister_15_00"); //Wo finde ich den Hafenmeister?
	AI_Output (self, other, "DIA_Hedda_Hafenmeister_17_01"); //Im Kontor am Kai. Klopf laut, er hört schlecht.
};

// ************************************************************
// 			Kapitaen
// ************************************************************

INSTANCE DIA_Hedda_Kapitaen (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 32;
	condition   = DIA_Hedda_Kapitaen_Condition;
	information = DIA_Hedda_Kapitaen_Info;
	permanent   = FALSE;
	description = "Suchst du einen Kapitän?";
};

FUNC INT DIA_Hedda_Kapitaen_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Hafenmeister))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Kapitaen_Info()
{
	AI_Output (other, self, "DIA_Hedda_Kapitaen_15_00"); //Kennst du einen Kapitän, der mich mitnimmt?
	AI_Output (self, other, "DIA_Hedda_Kapitaen_17_01"); //Der alte Jorin fährt zur Insel. Wenn er nüchtern ist.
};

// ************************************************************
// 			Jorin
// ************************************************************

INSTANCE DIA_Hedda_Jorin (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 33;
	condition   = DIA_Hedda_Jorin_Condition;
	information = DIA_Hedda_Jorin_Info;
	permanent   = FALSE;
	description = "Wann ist Jorin nüchtern?";
};

FUNC INT DIA_Hedda_Jorin_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Kapitaen))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Jorin_Info()
{
	AI_Output (other, self, "DIA_Hedda_Jorin_15_00"); //Wann ist Jorin nüchtern?
	AI_Output (self, other, "DIA_Hedda_Jorin_17_01"); //Morgens, kurz bevor er wieder durstig wird.
};

// ************************************************************
// 			Mann
// ************************************************************

INSTANCE DIA_Hedda_Mann (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 34;
	condition   = DIA_Hedda_Mann_Condition;
	information = DIA_Hedda_Mann_Info;
	permanent   = FALSE;
	description = "Was ist mit deinem Mann passiert?";
};

FUNC INT DIA_Hedda_Mann_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Anker))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Mann_Info()
{
	AI_Output (other, self, "DIA_Hedda_Mann_15_00"); //Was ist mit deinem Mann passiert?
	AI_Output (self, other, "DIA_Hedda_Mann_17_01"); //Ein Sturm vor der Insel. Das Boot kam zurück, er nicht.
};

// ************************************************************
// 			Ring
// ************************************************************

INSTANCE DIA_Hedda_Ring (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 35;
	condition   = DIA_Hedda_Ring_Condition;
	information = DIA_Hedda_Ring_Info;
	permanent   = FALSE;
	description = "Ich habe diesen Ring im Wrack gefunden.";
};

FUNC INT DIA_Hedda_Ring_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Mann))
	&& (Npc_HasItems (other, ItRi_Ehering) >= 1)
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Ring_Info()
{
	AI_Output (other, self, "DIA_Hedda_Ring_15_00"); //Ich habe diesen Ring im Wrack vor der Insel gefunden.
	AI_Output (self, other, "DIA_Hedda_Ring_17_01"); //Das ist seiner. Danke. Behalte ihn nicht, bitte.
	B_GiveInvItems (other, self, ItRi_Ehering, 1);
	B_GivePlayerXP (XP_Hedda_Ring);
};

// ************************************************************
// 			Kochen
// ************************************************************

INSTANCE DIA_Hedda_Kochen (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 40;
	condition   = DIA_Hedda_Kochen_Condition;
	information = DIA_Hedda_Kochen_Info;
	permanent   = FALSE;
	description = "Kannst du mir das Kochen beibringen?";
};

FUNC INT DIA_Hedda_Kochen_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_KochGefunden))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Kochen_Info()
{
	AI_Output (other, self, "DIA_Hedda_Kochen_15_00"); //Kannst du mir das Kochen beibringen?
	AI_Output (self, other, "DIA_Hedda_Kochen_17_01"); //Bruno kann das besser. Aber gut, für dich mach ich es.
	Info_ClearChoices (DIA_Hedda_Kochen);
	Info_AddChoice (DIA_Hedda_Kochen, DIALOG_BACK, DIA_Hedda_Kochen_Zurueck);
	Info_AddChoice (DIA_Hedda_Kochen, "Fischsuppe", DIA_Hedda_Kochen_Suppe);
	Info_AddChoice (DIA_Hedda_Kochen, "Fleischeintopf", DIA_Hedda_Kochen_Eintopf);
};

FUNC VOID DIA_Hedda_Kochen_Zurueck()
{
	Info_ClearChoices (DIA_Hedda_Kochen);
};

FUNC VOID DIA_Hedda_Kochen_Suppe()
{
	AI_Output (self, other, "DIA_Hedda_Kochen_Suppe_17_00"); //Fisch, Zwiebel, Wasser. Und Geduld.
	Hedda_Rezept_Suppe = TRUE;
};

FUNC VOID DIA_Hedda_Kochen_Eintopf()
{
	AI_Output (self, other, "DIA_Hedda_Kochen_Eintopf_17_00"); //Fleisch scharf anbraten, dann lange schmoren lassen.
	Hedda_Rezept_Eintopf = TRUE;
};

// ************************************************************
// 			Rezept
// ************************************************************

INSTANCE DIA_Hedda_Rezept (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 41;
	condition   = DIA_Hedda_Rezept_Condition;
	information = DIA_Hedda_Rezept_Info;
	permanent   = FALSE;
	description = "Hast du noch ein Rezept für mich?";
};

FUNC INT DIA_Hedda_Rezept_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Kochen))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Rezept_Info()
{
	AI_Output (other, self, "DIA_Hedda_Rezept_15_00"); //Hast du noch ein Rezept für mich?
	AI_Output (self, other, "DIA_Hedda_Rezept_17_01"); //Brunos Aalpastete. Aber das bleibt unter uns.
};

// ************************************************************
// 			Faesser
// ************************************************************

INSTANCE DIA_Hedda_Faesser (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 45;
	condition   = DIA_Hedda_Faesser_Condition;
	information = DIA_Hedda_Faesser_Info;
	permanent   = FALSE;
	description = "Brauchst du Hilfe?";
};

FUNC INT DIA_Hedda_Faesser_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Wer))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Faesser_Info()
{
	AI_Output (other, self, "DIA_Hedda_Faesser_15_00"); //Brauchst du Hilfe?
	AI_Output (self, other, "DIA_Hedda_Faesser_17_01"); //Am Hafen stehen drei Fässer Bier für mich. Bring sie her.
	MIS_Hedda_Faesser = LOG_RUNNING;
	Log_CreateTopic (TOPIC_HeddaFaesser, LOG_MISSION);
};

// ************************************************************
// 			FaesserWo
// ************************************************************

INSTANCE DIA_Hedda_FaesserWo (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 46;
	condition   = DIA_Hedda_FaesserWo_Condition;
	information = DIA_Hedda_FaesserWo_Info;
	permanent   = FALSE;
	description = "Wo genau stehen die Fässer?";
};

FUNC INT DIA_Hedda_FaesserWo_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Faesser))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_FaesserWo_Info()
{
	AI_Output (other, self, "DIA_Hedda_FaesserWo_15_00"); //Wo genau stehen die Fässer?
	AI_Output (self, other, "DIA_Hedda_FaesserWo_17_01"); //Bei Aldos Kontor. Auf jedem ist ein krummer Anker gemalt.
};

// ************************************************************
// 			FaesserGebracht
// ************************************************************

INSTANCE DIA_Hedda_FaesserGebracht (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 47;
	condition   = DIA_Hedda_FaesserGebracht_Condition;
	information = DIA_Hedda_FaesserGebracht_Info;
	permanent   = FALSE;
	description = "Hier sind deine Fässer.";
};

FUNC INT DIA_Hedda_FaesserGebracht_Condition()
{
	if (MIS_Hedda_Faesser == LOG_RUNNING)
	&& (Npc_HasItems (other, ItMi_Bierfass) >= 3)
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_FaesserGebracht_Info()
{
	AI_Output (other, self, "DIA_Hedda_FaesserGebracht_15_00"); //Hier sind deine Fässer.
	AI_Output (self, other, "DIA_Hedda_FaesserGebracht_17_01"); //Alle drei, und keins angezapft? Respekt.
	B_GiveInvItems (other, self, ItMi_Bierfass, 3);
	MIS_Hedda_Faesser = LOG_SUCCESS;
};

// ************************************************************
// 			FaesserLohn
// ************************************************************

INSTANCE DIA_Hedda_FaesserLohn (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 48;
	condition   = DIA_Hedda_FaesserLohn_Condition;
	information = DIA_Hedda_FaesserLohn_Info;
	permanent   = FALSE;
	description = "Und mein Lohn?";
};

FUNC INT DIA_Hedda_FaesserLohn_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_FaesserGebracht))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_FaesserLohn_Info()
{
	AI_Output (other, self, "DIA_Hedda_FaesserLohn_15_00"); //Und mein Lohn?
	AI_Output (self, other, "DIA_Hedda_FaesserLohn_17_01"); //Fünfzig Gold und ein Bier aufs Haus.
	B_GiveInvItems (self, other, ItMi_Gold, 50);
};

// ************************************************************
// 			Kapitel2
// ************************************************************

INSTANCE DIA_Hedda_Kapitel2 (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 50;
	condition   = DIA_Hedda_Kapitel2_Condition;
	information = DIA_Hedda_Kapitel2_Info;
	important   = TRUE;
	permanent   = FALSE;
};

FUNC INT DIA_Hedda_Kapitel2_Condition()
{
	if (Kapitel >= 2)
	&& (Npc_KnowsInfo (other, DIA_Hedda_Wer))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Kapitel2_Info()
{
	AI_Output (self, other, "DIA_Hedda_Kapitel2_17_00"); //Da bist du ja wieder. Es hat sich einiges getan, seit du weg warst.
};

// ************************************************************
// 			WasGetan
// ************************************************************

INSTANCE DIA_Hedda_WasGetan (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 51;
	condition   = DIA_Hedda_WasGetan_Condition;
	information = DIA_Hedda_WasGetan_Info;
	permanent   = FALSE;
	description = "Was hat sich getan?";
};

FUNC INT DIA_Hedda_WasGetan_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Kapitel2))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_WasGetan_Info()
{
	AI_Output (other, self, "DIA_Hedda_WasGetan_15_00"); //Was hat sich getan?
	AI_Output (self, other, "DIA_Hedda_WasGetan_17_01"); //Die Miliz hat den Hafen gesperrt. Kein Schiff kommt mehr raus.
};

// ************************************************************
// 			Sperre
// ************************************************************

INSTANCE DIA_Hedda_Sperre (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 52;
	condition   = DIA_Hedda_Sperre_Condition;
	information = DIA_Hedda_Sperre_Info;
	permanent   = FALSE;
	description = "Wie komme ich trotzdem zur Insel?";
};

FUNC INT DIA_Hedda_Sperre_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_WasGetan))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Sperre_Info()
{
	AI_Output (other, self, "DIA_Hedda_Sperre_15_00"); //Wie komme ich trotzdem zur Insel?
	AI_Output (self, other, "DIA_Hedda_Sperre_17_01"); //Frag Jorin. Wenn einer durch die Sperre kommt, dann er.
};

// ************************************************************
// 			Abschied
// ************************************************************

INSTANCE DIA_Hedda_Abschied (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 60;
	condition   = DIA_Hedda_Abschied_Condition;
	information = DIA_Hedda_Abschied_Info;
	permanent   = FALSE;
	description = "Ich verlasse die Stadt.";
};

FUNC INT DIA_Hedda_Abschied_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Sperre))
	&& (Npc_KnowsInfo (other, DIA_Jorin_Ablegen))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Abschied_Info()
{
	AI_Output (other, self, "DIA_Hedda_Abschied_15_00"); //Ich verlasse die Stadt. Jorin bringt mich zur Insel.
	AI_Output (self, other, "DIA_Hedda_Abschied_17_01"); //Dann pass auf dich auf. Und komm wieder, der Anker wartet.
	AI_StopProcessInfos (self);
};

// ************************************************************
// 			Trinkspruch
// ************************************************************

INSTANCE DIA_Hedda_Trinkspruch (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 61;
	condition   = DIA_Hedda_Trinkspruch_Condition;
	information = DIA_Hedda_Trinkspruch_Info;
	permanent   = TRUE;
	description = "Einen Trinkspruch!";
};

FUNC INT DIA_Hedda_Trinkspruch_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_KochGefunden))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Trinkspruch_Info()
{
	AI_Output (other, self, "DIA_Hedda_Trinkspruch_15_00"); //Einen Trinkspruch!
	AI_Output (self, other, "DIA_Hedda_Trinkspruch_17_01"); //Auf Bruno, auf volle Fässer und auf krumme Anker!
};

// ************************************************************
// 			Rechnung
// ************************************************************

INSTANCE DIA_Hedda_Rechnung (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 62;
	condition   = DIA_Hedda_Rechnung_Condition;
	information = DIA_Hedda_Rechnung_Info;
	permanent   = TRUE;
	description = "Was schulde ich dir?";
};

FUNC INT DIA_Hedda_Rechnung_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Schluessel))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Rechnung_Info()
{
	AI_Output (other, self, "DIA_Hedda_Rechnung_15_00"); //Was schulde ich dir?
	AI_Output (self, other, "DIA_Hedda_Rechnung_17_01"); //Drei Krug Starkbier. Aber für Ramons Gesicht war es das wert.
};

// ************************************************************
// 			Tilo
// ************************************************************

INSTANCE DIA_Hedda_Tilo (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 63;
	condition   = DIA_Hedda_Tilo_Condition;
	information = DIA_Hedda_Tilo_Info;
	permanent   = FALSE;
	description = "Wo ist Tilo jetzt?";
};

FUNC INT DIA_Hedda_Tilo_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_TiloGestellt))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Tilo_Info()
{
	AI_Output (other, self, "DIA_Hedda_Tilo_15_00"); //Wo ist Tilo jetzt?
	AI_Output (self, other, "DIA_Hedda_Tilo_17_01"); //Spült bei Garek Fischkisten. Das hat er verdient.
};

// ************************************************************
// 			Garek
// ************************************************************

INSTANCE DIA_Hedda_Garek (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 64;
	condition   = DIA_Hedda_Garek_Condition;
	information = DIA_Hedda_Garek_Info;
	permanent   = FALSE;
	description = "Was ist mit Gareks Schulden?";
};

FUNC INT DIA_Hedda_Garek_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_KochFeinde))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Garek_Info()
{
	AI_Output (other, self, "DIA_Hedda_Garek_15_00"); //Was ist mit Brunos Schulden bei Garek?
	AI_Output (self, other, "DIA_Hedda_Garek_17_01"); //Die zahle ich. Sonst holt Garek sie sich aus Brunos Fell.
};

// ************************************************************
// 			Leuchtturm
// ************************************************************

INSTANCE DIA_Hedda_Leuchtturm (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 65;
	condition   = DIA_Hedda_Leuchtturm_Condition;
	information = DIA_Hedda_Leuchtturm_Info;
	permanent   = FALSE;
	description = "Was ist am alten Leuchtturm?";
};

FUNC INT DIA_Hedda_Leuchtturm_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_KochGewohnheit))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_Leuchtturm_Info()
{
	AI_Output (other, self, "DIA_Hedda_Leuchtturm_15_00"); //Was ist am alten Leuchtturm?
	AI_Output (self, other, "DIA_Hedda_Leuchtturm_17_01"); //Steine, Wind und Möwen. Und nachts manchmal ein Licht, das keiner anzündet.
};

// ************************************************************
// 			PICKPOCKET
// ************************************************************

INSTANCE DIA_Hedda_PICKPOCKET (C_INFO)
{
	npc         = VLK_470_Hedda;
	nr          = 900;
	condition   = DIA_Hedda_PICKPOCKET_Condition;
	information = DIA_Hedda_PICKPOCKET_Info;
	permanent   = FALSE;
	description = Pickpocket_40;
};

FUNC INT DIA_Hedda_PICKPOCKET_Condition()
{
	if (C_Beklauen (35, 60))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hedda_PICKPOCKET_Info()
{
	Info_ClearChoices (DIA_Hedda_PICKPOCKET);
	Info_AddChoice (DIA_Hedda_PICKPOCKET, DIALOG_BACK, DIA_Hedda_PICKPOCKET_BACK);
	Info_AddChoice (DIA_Hedda_PICKPOCKET, DIALOG_PICKPOCKET, DIA_Hedda_PICKPOCKET_DoIt);
};

FUNC VOID DIA_Hedda_PICKPOCKET_BACK()
{
	Info_ClearChoices (DIA_Hedda_PICKPOCKET);
};

FUNC VOID DIA_Hedda_PICKPOCKET_DoIt()
{
	B_Beklauen ();
	Info_ClearChoices (DIA_Hedda_PICKPOCKET);
};

