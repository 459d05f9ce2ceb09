// ************************************************************
//     EXIT
// ************************************************************
INSTANCE DIA_Lobart_EXIT (C_INFO)
{
    npc         = BAU_950_Lobart;
    nr          = 999;
    condition   = DIA_Lobart_EXIT_Condition;
    information = DIA_Lobart_EXIT_Info;
    permanent   = TRUE;
    description = DIALOG_ENDE;
};

FUNC INT DIA_Lobart_EXIT_Condition ()
{
    return TRUE;
};

FUNC VOID DIA_Lobart_EXIT_Info ()
{
    AI_StopProcessInfos (self);
};

// ************************************************************
//     Hallo
// ************************************************************
instance DIA_Lobart_Hallo (C_Info)
{
    npc         = BAU_950_Lobart;
    nr          = 1;
    condition   = DIA_Lobart_Hallo_Condition;
    information = DIA_Lobart_Hallo_Info;
    important   = TRUE;
};

func int DIA_Lobart_Hallo_Condition ()
{
    if (Npc_IsInState (self, ZS_Talk))
    && (self.aivar[AIV_TalkedToPlayer] == FALSE)
    {
        return TRUE;
    };
};

func void DIA_Lobart_Hallo_Info ()
{
    AI_Output (self, other, "DIA_Lobart_Hallo_05_00"); //Was willst du auf meinem Hof?
    Info_ClearChoices (DIA_Lobart_Hallo);
    Info_AddChoice (DIA_Lobart_Hallo, DIALOG_BACK, DIA_Lobart_Hallo_Back);
    Info_AddChoice (DIA_Lobart_Hallo, "Ich suche Arbeit.", DIA_Lobart_Hallo_Arbeit);
};

func void DIA_Lobart_Hallo_Back ()
{
    Info_ClearChoices (DIA_Lobart_Hallo);
};

func void DIA_Lobart_Hallo_Arbeit ()
{
    var int geld;
    AI_Output (other, self, "DIA_Lobart_Hallo_Arbeit_15_00"); //Ich suche Arbeit.
    AI_Output (self, other, "DIA_Lobart_Hallo_Arbeit_05_01"); //Dann hol mir die Rüben vom Feld.
    B_GivePlayerXP (XP_Lobart_Arbeit);
    B_GiveInvItems (self, other, ItMi_Gold, 10);
    Log_CreateTopic (TOPIC_Lobart, LOG_MISSION);
    Log_SetTopicStatus (TOPIC_Lobart, LOG_RUNNING);
    B_LogEntry (TOPIC_Lobart, "Lobart hat Arbeit für mich.");
    Lobart_Quest = LOG_RUNNING;
    self.aivar[AIV_TalkedToPlayer] = TRUE;
    geld = Npc_HasItems (other, ItMi_Gold);
    if (geld >= 10)
    {
        AI_Output (self, other, "DIA_Lobart_Hallo_Arbeit_05_02"); //Und das Gold gibst du mir zurück.
    }
    else
    {
        Wirt_Bier[2] = Kapitel_Grenzen[1];
    };
    Info_ClearChoices (DIA_Lobart_Hallo);
};
