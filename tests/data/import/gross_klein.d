// Schlüsselwörter und Namen in jeder Schreibung

INSTANCE dia_bauer_hof (c_info)
{
	NPC = bau_907_Bauer;
	NR = 3;
	CONDITION = DIA_Bauer_Hof_Condition;
	INFORMATION = DIA_BAUER_HOF_INFO;
	PERMANENT = 1;
	DESCRIPTION = "Schöner Hof.";
};

FUNC INT dia_bauer_hof_condition ()
{
	RETURN TRUE;
};

FUNC VOID DIA_Bauer_Hof_Info ()
{
	AI_OUTPUT (OTHER, SELF, "DIA_Bauer_Hof_15_00"); //Schöner Hof.
	Ai_Output (Self, Other, "DIA_Bauer_Hof_02_01"); //Danke. Er gehört meinem Vater.
	AI_STOPPROCESSINFOS (SELF);
};

Instance Dia_Bauer_Vater (C_Info)
{
	Npc = Bau_907_Bauer;
	Nr = 4;
	Condition = Dia_Bauer_Vater_Condition;
	Information = Dia_Bauer_Vater_Info;
	Description = "Wo ist dein Vater?";
};

Func Int Dia_Bauer_Vater_Condition ()
{
	If (NPC_KnowsInfo (Hero, Dia_Bauer_Hof))
	{
		Return True;
	};
};

Func Void Dia_Bauer_Vater_Info ()
{
	AI_Output (Other, Self, "Dia_Bauer_Vater_15_00"); //Wo ist dein Vater?
	AI_Output (Self, Other, "Dia_Bauer_Vater_02_01"); //Auf dem Feld. Wie jeden Tag.
};
