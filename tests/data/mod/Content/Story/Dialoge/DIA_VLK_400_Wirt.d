instance DIA_Wirt_EXIT (C_INFO)
{
    npc         = VLK_400_Wirt;
    nr          = 999;
    condition   = DIA_Wirt_EXIT_Condition;
    information = DIA_Wirt_EXIT_Info;
    permanent   = TRUE;
    description = DIALOG_ENDE;
};
func int DIA_Wirt_EXIT_Condition () { return TRUE; };
func void DIA_Wirt_EXIT_Info () { AI_StopProcessInfos (self); };

instance DIA_Wirt_Bier (C_INFO)
{
    npc         = VLK_400_Wirt;
    nr          = 2;
    condition   = DIA_Wirt_Bier_Condition;
    information = DIA_Wirt_Bier_Info;
    permanent   = TRUE;
    description = "Ein Bier, bitte.";
};
func int DIA_Wirt_Bier_Condition ()
{
    if (Npc_KnowsInfo (other, DIA_Lobart_Hallo))
    {
        return TRUE;
    };
};
func void DIA_Wirt_Bier_Info ()
{
    var C_NPC wirt;
    wirt = B_Wirt ();
    AI_Output (other, self, "DIA_Wirt_Bier_15_00"); //Ein Bier, bitte.
    AI_Output (wirt, other, "DIA_Wirt_Bier_12_01"); //Hier.
    CreateInvItems (self, ItFo_Bier, 1);
    B_GiveInvItems (self, other, ItFo_Bier, 1);
    Wirt_Bier[0] = Wirt_Bier[0] + 1;
    AI_StartState (self, ZS_Talk, 0, "");
};
