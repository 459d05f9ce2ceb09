instance DIA_Bauer_Hallo (c_info)
{
	npc			= Bau_900_Bauer;
	condition	= DIA_Bauer_Hallo_Condition;
	information	= DIA_Bauer_Hallo_Info;
	description	= "Hallo!";
};
Func Int DIA_Bauer_Hallo_Condition ()
{
	return TRUE;
};
Func Void DIA_Bauer_Hallo_Info ()
{
	Ai_Output (other, self, "DIA_Bauer_Hallo_15_00"); //Hallo!
};
