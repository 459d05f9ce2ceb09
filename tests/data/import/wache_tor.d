// ------------------------------------------------------------
//	Torwache am Osttor
// ------------------------------------------------------------

INSTANCE DIA_Torwache_Halt (C_INFO)
{
	npc			= Mil_903_Torwache;
	nr			= 1;
	condition	= DIA_Torwache_Halt_Condition;
	information	= DIA_Torwache_Halt_Info;
	permanent	= TRUE;
	important	= TRUE;
};

FUNC INT DIA_Torwache_Halt_Condition()
{
	if (Npc_GetDistToWP (other, "OSTTOR_01") < 300)
	&& (Torwache_Durchgelassen == FALSE)
	{
		return TRUE;
	};
	return FALSE;
};

FUNC VOID DIA_Torwache_Halt_Info()
{
	AI_Output (self, other, "DIA_Torwache_Halt_06_00"); //Halt! Wo willst du hin?
	if (Npc_HasItems (other, ItWr_Passierschein) >= 1)
	{
		AI_Output (self, other, "DIA_Torwache_Halt_06_01"); //Ah, ein Passierschein. Geh durch.
		Torwache_Durchgelassen = TRUE;
	}
	else
	{
		AI_Output (self, other, "DIA_Torwache_Halt_06_02"); //Ohne Passierschein kommst du hier nicht rein.
	};
	AI_StopProcessInfos (self);
};

INSTANCE DIA_Torwache_Bestechen (C_INFO)
{
	npc			= Mil_903_Torwache;
	nr			= 2;
	condition	= DIA_Torwache_Bestechen_Condition;
	information	= DIA_Torwache_Bestechen_Info;
	permanent	= FALSE;
	description	= "Vielleicht hilft das hier? (50 Gold geben)";
};

FUNC INT DIA_Torwache_Bestechen_Condition()
{
	if (Torwache_Durchgelassen == FALSE)
	{
		return TRUE;
	};
};

FUNC VOID DIA_Torwache_Bestechen_Info()
{
	AI_Output (other, self, "DIA_Torwache_Bestechen_15_00"); //Vielleicht hilft das hier?
	if (B_GiveInvItems (other, self, ItMi_Gold, 50))
	{
		AI_Output (self, other, "DIA_Torwache_Bestechen_06_01"); //Ich hab nichts gesehen.
		Torwache_Durchgelassen = TRUE;
	}
	else if (Npc_HasItems (other, ItMi_Gold) > 0)
	{
		AI_Output (self, other, "DIA_Torwache_Bestechen_06_02"); //Das ist zu wenig.
	}
	else
	{
		AI_Output (self, other, "DIA_Torwache_Bestechen_06_03"); //Du hast ja gar nichts.
	};
};
