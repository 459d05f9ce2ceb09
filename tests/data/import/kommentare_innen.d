// Kommentare an Stellen, die kein Element halten kann

instance DIA_Mara_Hallo (C_INFO)
{
	npc         = VLK_912_Mara;	// die Wirtin
	nr          = 1;
	condition   = DIA_Mara_Hallo_Condition;
	information = DIA_Mara_Hallo_Info;
	important   = TRUE;
};

func int DIA_Mara_Hallo_Condition ()
{
	return TRUE;
};

func void DIA_Mara_Hallo_Info ()
{
	AI_Output (self, other, "DIA_Mara_Hallo_16_00"); //Willkommen in meiner Schenke.
};

instance DIA_Mara_Bier (C_INFO)
{
	npc         = VLK_912_Mara;
	nr          = 2;
	condition   = DIA_Mara_Bier_Condition;
	information = DIA_Mara_Bier_Info;
	permanent   = TRUE;
	description = "Ein Bier, bitte.";
};

func int DIA_Mara_Bier_Condition ()
{
	// immer
	return TRUE;
};

func void DIA_Mara_Bier_Info ()
{
	AI_Output (other, self, "DIA_Mara_Bier_15_00"); //Ein Bier, bitte.
	AI_Output (self, other, "DIA_Mara_Bier_16_01"); //Macht zwei Münzen.
	AI_StopProcessInfos (self); // und weg
};

instance DIA_Mara_Zimmer (C_INFO)
{
	npc         = VLK_912_Mara;
	nr          = 3;
	condition   = DIA_Mara_Zimmer_Condition;
	information = DIA_Mara_Zimmer_Info;
	description = "Hast du ein Zimmer frei?";
};

func int DIA_Mara_Zimmer_Condition ()
{
	return TRUE;
};

func void DIA_Mara_Zimmer_Info ()
{
	AI_Output (other, self, "DIA_Mara_Zimmer_15_00"); //Hast du ein Zimmer frei?
	AI_Output (self, other, "DIA_Mara_Zimmer_16_01");
	AI_Output (self, other, "DIA_Mara_Zimmer_16_02"); /* Nein. */
};
