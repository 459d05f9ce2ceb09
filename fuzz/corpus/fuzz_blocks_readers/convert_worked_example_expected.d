instance DIA_Wirt_Hallo (C_INFO)
{
        npc = Wirt;
        condition = DIA_Wirt_Hallo_Condition;
        information = DIA_Wirt_Hallo_Info;
        important = 1;
        description = "Hallo!";
};
 
FUNC int DIA_Wirt_Hallo_Condition()
{
        return 1;
};
 
FUNC VOID DIA_Wirt_Hallo_Info()
{
 
AI_Output (self,other,"DIA_Wirt_Hallo_5_00"); //Was darf es sein?
AI_StopProcessInfos (self);
 
};
 
instance DIA_Wirt_Arbeit (C_INFO)
{
        npc = Wirt;
        condition = DIA_Wirt_Arbeit_Condition;
        information = DIA_Wirt_Arbeit_Info;
        description = "Hast du Arbeit?";
};
 
FUNC int DIA_Wirt_Arbeit_Condition()
{
if (Npc_KnowsInfo (hero, DIA_Wirt_Hallo))
{
        return 1;
};
};
 
FUNC VOID DIA_Wirt_Arbeit_Info()
{
 
AI_Output (other,self,"DIA_Wirt_Arbeit_7_00"); //Hast du Arbeit für mich?
AI_StopProcessInfos (self);
 
};
 
