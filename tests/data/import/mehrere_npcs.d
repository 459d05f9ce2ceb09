// Ein Gespräch, an dem zwei Leute beteiligt sind

INSTANCE DIA_Hilde_Streit (C_INFO)
{
	npc         = VLK_910_Hilde;
	nr          = 1;
	condition   = DIA_Hilde_Streit_Condition;
	information = DIA_Hilde_Streit_Info;
	important   = TRUE;
	permanent   = FALSE;
};

FUNC INT DIA_Hilde_Streit_Condition ()
{
	if (Npc_GetDistToNpc (self, VLK_911_Hans) < 500)
	&& (Kapitel == 1)
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hilde_Streit_Info ()
{
	AI_Output (self, other, "DIA_Hilde_Streit_14_00"); //Du kommst gerade recht.
	AI_Output (VLK_911_Hans, other, "DIA_Hilde_Streit_12_01"); //Misch dich nicht ein!
	AI_Output (self, VLK_911_Hans, "DIA_Hilde_Streit_14_02"); //Sei still, Hans.
	AI_TurnToNpc (self, other);
	AI_Output (self, other, "DIA_Hilde_Streit_14_03"); //Er schuldet mir zwanzig Münzen.
	AI_StopProcessInfos (self);
};

INSTANCE DIA_Hilde_Schuld (C_INFO)
{
	npc         = VLK_910_Hilde;
	nr          = 2;
	condition   = DIA_Hilde_Schuld_Condition;
	information = DIA_Hilde_Schuld_Info;
	description = "Ich treibe die Schuld für dich ein.";
};

FUNC INT DIA_Hilde_Schuld_Condition ()
{
	if (Npc_KnowsInfo (hero, DIA_Hilde_Streit))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Hilde_Schuld_Info ()
{
	AI_Output (other, self, "DIA_Hilde_Schuld_15_00"); //Ich treibe die Schuld für dich ein.
	AI_Output (self, other, "DIA_Hilde_Schuld_14_01"); //Wirklich? Dann bekommst du die Hälfte.
	MIS_HildeSchuld = LOG_RUNNING;
};
