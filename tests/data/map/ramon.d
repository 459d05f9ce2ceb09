// Ramon, der Mann mit dem goldenen Zahn: eine zweite Datei zur Karte der Wirtin Hedda.

INSTANCE DIA_Ramon_EXIT (C_INFO)
{
	npc         = VLK_472_Ramon;
	nr          = 999;
	condition   = DIA_Ramon_EXIT_Condition;
	information = DIA_Ramon_EXIT_Info;
	permanent   = TRUE;
	description = DIALOG_ENDE;
};

FUNC INT DIA_Ramon_EXIT_Condition()
{
	return TRUE;
};

FUNC VOID DIA_Ramon_EXIT_Info()
{
	AI_StopProcessInfos (self);
};

INSTANCE DIA_Ramon_Lagerhaus (C_INFO)
{
	npc         = VLK_472_Ramon;
	nr          = 1;
	condition   = DIA_Ramon_Lagerhaus_Condition;
	information = DIA_Ramon_Lagerhaus_Info;
	permanent   = FALSE;
	description = "Du hast den Schlüssel zum Lagerhaus?";
};

FUNC INT DIA_Ramon_Lagerhaus_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Hedda_Ramon))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Ramon_Lagerhaus_Info()
{
	AI_Output (other, self, "DIA_Ramon_Lagerhaus_15_00"); //Du hast den Schlüssel zum Lagerhaus?
	AI_Output (self, other, "DIA_Ramon_Lagerhaus_08_01"); //Wer will das wissen?
};

INSTANCE DIA_Ramon_Keller (C_INFO)
{
	npc         = VLK_472_Ramon;
	nr          = 2;
	condition   = DIA_Ramon_Keller_Condition;
	information = DIA_Ramon_Keller_Info;
	permanent   = FALSE;
	description = "Was ist unter dem Lagerhaus?";
};

FUNC INT DIA_Ramon_Keller_Condition()
{
	if (Npc_KnowsInfo (other, DIA_Ramon_Lagerhaus))
	{
		return TRUE;
	};
};

FUNC VOID DIA_Ramon_Keller_Info()
{
	AI_Output (other, self, "DIA_Ramon_Keller_15_00"); //Was ist unter dem Lagerhaus?
	AI_Output (self, other, "DIA_Ramon_Keller_08_01"); //Ein Keller. Und der geht dich nichts an.
	AI_StopProcessInfos (self);
};
