// Dialoge des Wirts
const int WIRT_PREIS = 5; // <> Code: "x"
instance DIA_E (C_INFO)
{
        npc = Wirt;
        condition = DIA_E_Condition;
        information = DIA_E_Info;
};
 
FUNC int DIA_E_Condition()
{
        return 1;
};
 
FUNC VOID DIA_E_Info()
{
 
B_GiveInvItems (self, hero, ItMi_Gold, WIRT_PREIS);
 
};
 

// Ende
