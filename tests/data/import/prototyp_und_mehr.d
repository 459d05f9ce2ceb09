// Was sonst noch in einer Dialogdatei steht

const int MAGIER_PREIS = 100;

prototype Mil_Proto (C_NPC)
{
	guild = GIL_MIL;
};

instance Mil_913_Rekrut (Mil_Proto)
{
	name = "Rekrut";
	id = 913;
};

func void B_MagierGruss ()
{
	AI_Output (self, other, "B_MagierGruss_05_00"); //Sei gegrüßt.
};

instance DIA_Magier_Gruss (C_INFO)
{
	npc         = KDF_914_Magier;
	nr          = 1;
	condition   = DIA_Magier_Gruss_Condition;
	information = DIA_Magier_Gruss_Info;
	permanent   = TRUE;
	description = "Sei gegrüßt, Meister.";
};

func int DIA_Magier_Gruss_Condition ()
{
	if (Npc_KnowsInfo (hero, DIA_Magier_Lehre) == FALSE)
	{
		return TRUE;
	};
};

func void DIA_Magier_Gruss_Info ()
{
	AI_Output (other, self, "DIA_Magier_Gruss_15_00"); //Sei gegrüßt, Meister.
	B_MagierGruss ();
};

instance DIA_Magier_Lehre (C_INFO)
{
	npc         = KDF_914_Magier;
	nr          = 2;
	condition   = DIA_Magier_Lehre_Condition;
	information = DIA_Magier_Lehre_Info;
	permanent   = TRUE;
	description = B_BuildLearnString ("Lehre mich Magie", MAGIER_PREIS);
};

func int DIA_Magier_Lehre_Condition ()
{
	if (Npc_KnowsInfo (hero, DIA_Magier_Gruss))
	{
		return TRUE;
	};
};

func void DIA_Magier_Lehre_Info ()
{
	AI_Output (other, self, "DIA_Magier_Lehre_15_00"); //Lehre mich Magie.
	if (B_GiveInvItems (other, self, ItMi_Gold, MAGIER_PREIS))
	{
		B_TeachMagic (self, other, 1);
		AI_Output (self, other, "DIA_Magier_Lehre_05_01"); //So sei es.
	};
};
