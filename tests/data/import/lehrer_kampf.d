// Der Kampflehrer Ulf bringt dem Helden den Umgang mit Schwertern bei.

INSTANCE DIA_Ulf_Lehre(C_INFO)
{
	npc			 = SLD_905_Ulf;
	nr			 = 10;
	condition	 = DIA_Ulf_Lehre_Condition;
	information	 = DIA_Ulf_Lehre_Info;
	permanent	 = TRUE;
	description	 = "Bring mir den Schwertkampf bei.";
};

FUNC INT DIA_Ulf_Lehre_Condition()
{
	if (Ulf_Lehrer == TRUE)
	{
		return TRUE;
	};
};

FUNC VOID DIA_Ulf_Lehre_Info()
{
	AI_Output (other, self, "DIA_Ulf_Lehre_15_00"); //Bring mir den Schwertkampf bei.

	Info_ClearChoices	(DIA_Ulf_Lehre);
	Info_AddChoice		(DIA_Ulf_Lehre, DIALOG_BACK, DIA_Ulf_Lehre_Back);
	Info_AddChoice		(DIA_Ulf_Lehre, B_BuildLearnString (PRINT_Learn1h1, B_GetLearnCostTalent (other, NPC_TALENT_1H, 1)), DIA_Ulf_Lehre_1h_1);
	Info_AddChoice		(DIA_Ulf_Lehre, B_BuildLearnString (PRINT_Learn1h5, B_GetLearnCostTalent (other, NPC_TALENT_1H, 5)), DIA_Ulf_Lehre_1h_5);
};

FUNC VOID DIA_Ulf_Lehre_Back()
{
	Info_ClearChoices (DIA_Ulf_Lehre);
};

FUNC VOID DIA_Ulf_Lehre_1h_1()
{
	B_TeachFightTalentPercent (self, other, NPC_TALENT_1H, 1, 60);
	Info_ClearChoices (DIA_Ulf_Lehre);
	Info_AddChoice (DIA_Ulf_Lehre, DIALOG_BACK, DIA_Ulf_Lehre_Back);
};

FUNC VOID DIA_Ulf_Lehre_1h_5()
{
	B_TeachFightTalentPercent (self, other, NPC_TALENT_1H, 5, 60);
	Info_ClearChoices (DIA_Ulf_Lehre);
	Info_AddChoice (DIA_Ulf_Lehre, DIALOG_BACK, DIA_Ulf_Lehre_Back);
};

INSTANCE DIA_Ulf_Wer(C_INFO)
{
	npc			 = SLD_905_Ulf;
	nr			 = 1;
	condition	 = DIA_Ulf_Wer_Condition;
	information	 = DIA_Ulf_Wer_Info;
	description	 = "Wer bist du?";
};

FUNC INT DIA_Ulf_Wer_Condition()
{
	return TRUE;
};

FUNC VOID DIA_Ulf_Wer_Info()
{
	AI_Output (other, self, "DIA_Ulf_Wer_15_00"); //Wer bist du?
	AI_Output (self, other, "DIA_Ulf_Wer_08_01"); //Ich bin Ulf. Ich bringe den Leuten bei, wie man ein Schwert hält.
	Ulf_Lehrer = TRUE;
	Log_CreateTopic (Topic_Lehrer, LOG_NOTE);
	B_LogEntry (Topic_Lehrer, "Ulf lehrt den Einhandkampf.");
};
