// ************************************************************
// 			  			  Gerold, der Schmied
// ************************************************************

// ************************************************************
// 			  				   EXIT
// ************************************************************

INSTANCE DIA_Gerold_EXIT   (C_INFO)
{
	npc         = VLK_901_Gerold;
	nr          = 999;
	condition   = DIA_Gerold_EXIT_Condition;
	information = DIA_Gerold_EXIT_Info;
	permanent   = TRUE;
	description = DIALOG_ENDE;
};

FUNC INT DIA_Gerold_EXIT_Condition()
{
	return TRUE;
};

FUNC VOID DIA_Gerold_EXIT_Info()
{
	AI_StopProcessInfos (self);
};

// ************************************************************
// 			  				   Hallo
// ************************************************************

INSTANCE DIA_Gerold_Hallo   (C_INFO)
{
	npc         = VLK_901_Gerold;
	nr          = 1;
	condition   = DIA_Gerold_Hallo_Condition;
	information = DIA_Gerold_Hallo_Info;
	important   = TRUE;
	permanent   = FALSE;
};

FUNC INT DIA_Gerold_Hallo_Condition()
{
	if (Npc_IsInState (self, ZS_Talk))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Gerold_Hallo_Info()
{
	AI_Output (self, other, "DIA_Gerold_Hallo_09_00"); //He, du da! Pass auf, wo du hintrittst.
	AI_Output (other, self, "DIA_Gerold_Hallo_15_01"); //Was machst du hier?
	AI_Output (self, other, "DIA_Gerold_Hallo_09_02"); //Ich schmiede. Das sieht man doch.
};

// ************************************************************
// 			  				   Arbeit
// ************************************************************

INSTANCE DIA_Gerold_Arbeit   (C_INFO)
{
	npc         = VLK_901_Gerold;
	nr          = 2;
	condition   = DIA_Gerold_Arbeit_Condition;
	information = DIA_Gerold_Arbeit_Info;
	permanent   = FALSE;
	description = "Hast du Arbeit für mich?";
};

FUNC INT DIA_Gerold_Arbeit_Condition()
{
	if (Npc_KnowsInfo (hero, DIA_Gerold_Hallo))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Gerold_Arbeit_Info()
{
	AI_Output (other, self, "DIA_Gerold_Arbeit_15_00"); //Hast du Arbeit für mich?
	AI_Output (self, other, "DIA_Gerold_Arbeit_09_01"); //Kannst du mit einem Hammer umgehen?

	Info_ClearChoices (DIA_Gerold_Arbeit);
	Info_AddChoice (DIA_Gerold_Arbeit, "Nein.", DIA_Gerold_Arbeit_Nein);
	Info_AddChoice (DIA_Gerold_Arbeit, "Klar.", DIA_Gerold_Arbeit_Ja);
};

FUNC VOID DIA_Gerold_Arbeit_Ja()
{
	AI_Output (other, self, "DIA_Gerold_Arbeit_Ja_15_00"); //Klar.
	AI_Output (self, other, "DIA_Gerold_Arbeit_Ja_09_01"); //Dann bring mir zehn Klumpen Erz.
	Log_CreateTopic (TOPIC_GeroldErz, LOG_MISSION);
	Info_ClearChoices (DIA_Gerold_Arbeit);
};

FUNC VOID DIA_Gerold_Arbeit_Nein()
{
	AI_Output (other, self, "DIA_Gerold_Arbeit_Nein_15_00"); //Nein.
	Info_ClearChoices (DIA_Gerold_Arbeit);
};
