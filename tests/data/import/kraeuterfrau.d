//#####################################################################
//##
//##	Kräuterfrau Brida
//##
//#####################################################################

instance DIA_Brida_EXIT (C_INFO)
{
	npc = BAU_904_Brida;
	nr = 999;
	condition = DIA_Brida_EXIT_Condition;
	information = DIA_Brida_EXIT_Info;
	permanent = TRUE;
	description = DIALOG_ENDE;
};
func int DIA_Brida_EXIT_Condition ()
{
	return TRUE;
};
func void DIA_Brida_EXIT_Info ()
{
	AI_StopProcessInfos (self);
};

instance DIA_Brida_Kraeuter (C_INFO)
{
	npc = BAU_904_Brida;
	nr = 3;
	condition = DIA_Brida_Kraeuter_Condition;
	information = DIA_Brida_Kraeuter_Info;
	description = "Was sammelst du da?";
};
func int DIA_Brida_Kraeuter_Condition ()
{
	return TRUE;
};
func void DIA_Brida_Kraeuter_Info ()
{
	AI_Output (other, self, "DIA_Brida_Kraeuter_15_00"); //Was sammelst du da?
	AI_Output (self, other, "DIA_Brida_Kraeuter_17_01"); //Heilkraut. Es wächst nur hier am Bach.
	AI_Output (self, other, "DIA_Brida_Kraeuter_17_02"); //Wenn du welches findest, bring es mir.
	Log_CreateTopic (TOPIC_BridaKraut, LOG_MISSION);
	Log_SetTopicStatus (TOPIC_BridaKraut, LOG_RUNNING);
	B_LogEntry (TOPIC_BridaKraut, "Brida sucht Heilkraut.");
};

instance DIA_Brida_Bringen (C_INFO)
{
	npc = BAU_904_Brida;
	nr = 4;
	condition = DIA_Brida_Bringen_Condition;
	information = DIA_Brida_Bringen_Info;
	permanent = TRUE;
	description = "Ich habe Heilkraut für dich.";
};
func int DIA_Brida_Bringen_Condition ()
{
	if (Npc_KnowsInfo (hero, DIA_Brida_Kraeuter))
	{
		return TRUE;
	};
};
func void DIA_Brida_Bringen_Info ()
{
	AI_Output (other, self, "DIA_Brida_Bringen_15_00"); //Ich habe Heilkraut für dich.
	if (B_GiveInvItems (other, self, ItPl_Heilkraut, 1))
	{
		AI_Output (self, other, "DIA_Brida_Bringen_17_01"); //Danke. Hier hast du etwas dafür.
		B_GiveInvItems (self, other, ItMi_Gold, 10);
	};
};
