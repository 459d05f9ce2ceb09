// Dialoge, deren Funktionen anderswo in der Datei stehen

instance DIA_Knecht_Hallo (C_INFO)
{
	npc         = BAU_908_Knecht;
	nr          = 1;
	condition   = DIA_Knecht_Hallo_Condition;
	information = DIA_Knecht_Hallo_Info;
	important   = TRUE;
};

func int DIA_Knecht_Hallo_Condition ()
{
	return TRUE;
};

func void DIA_Knecht_Hallo_Info ()
{
	AI_Output (self, other, "DIA_Knecht_Hallo_03_00"); //Was willst du? Ich hab zu tun.
};

instance DIA_Knecht_Stall (C_INFO)
{
	npc         = BAU_908_Knecht;
	nr          = 2;
	condition   = DIA_Knecht_Stall_Condition;
	information = DIA_Knecht_Stall_Info;
	description = "Was machst du?";
};

instance DIA_Knecht_Feld (C_INFO)
{
	npc         = BAU_908_Knecht;
	nr          = 3;
	condition   = DIA_Knecht_Feld_Condition;
	information = DIA_Knecht_Feld_Info;
	description = "Arbeitest du auch auf dem Feld?";
};

func int DIA_Knecht_Feld_Condition ()
{
	return TRUE;
};

func void DIA_Knecht_Feld_Info ()
{
	AI_Output (other, self, "DIA_Knecht_Feld_15_00"); //Arbeitest du auch auf dem Feld?
	AI_Output (self, other, "DIA_Knecht_Feld_03_01"); //Nur zur Ernte.
};

func int DIA_Knecht_Stall_Condition ()
{
	return TRUE;
};

func void DIA_Knecht_Stall_Info ()
{
	AI_Output (other, self, "DIA_Knecht_Stall_15_00"); //Was machst du?
	AI_Output (self, other, "DIA_Knecht_Stall_03_01"); //Ich miste den Stall aus.
};

instance DIA_Knecht_Ende (C_INFO)
{
	npc         = BAU_908_Knecht;
	nr          = 999;
	condition   = DIA_Knecht_Ende_Condition;
	information = DIA_Knecht_Ende_Info;
	permanent   = TRUE;
	description = DIALOG_ENDE;
};

func int DIA_Knecht_Ende_Condition ()
{
	return TRUE;
};

func void DIA_Knecht_Ende_Info ()
{
	AI_StopProcessInfos (self);
};
