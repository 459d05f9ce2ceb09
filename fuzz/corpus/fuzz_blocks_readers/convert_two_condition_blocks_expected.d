instance DIA_D_Eins (C_INFO)
{
        npc = Wirt;
        condition = DIA_D_Eins_Condition;
        information = DIA_D_Eins_Info;
};
 
FUNC int DIA_D_Eins_Condition()
{
return Npc_GetDistToNpc(self, hero) < 500;
};
 
FUNC VOID DIA_D_Eins_Info()
{
 
AI_Output (self,other,"DIA_D_Eins_5_00"); //Komm näher.
 
};
 
instance DIA_D_Zwei (C_INFO)
{
        npc = Wirt;
        condition = DIA_D_Zwei_Condition;
        information = DIA_D_Zwei_Info;
        permanent = 1;
};
 
FUNC int DIA_D_Zwei_Condition()
{
if (Npc_KnowsInfo (hero, DIA_D_Eins))
{
        return 1;
};
};
 
FUNC VOID DIA_D_Zwei_Info()
{
 
AI_Output (other,self,"DIA_D_Zwei_15_00"); //Noch ein Bier.
AI_StopProcessInfos (self);
 
};
 
