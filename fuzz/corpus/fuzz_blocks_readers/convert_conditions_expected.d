instance DIA_B_Hallo (C_INFO)
{
        npc = Bauer;
        condition = DIA_B_Hallo_Condition;
        information = DIA_B_Hallo_Info;
        important = 1;
};
 
FUNC int DIA_B_Hallo_Condition()
{
        return 1;
};
 
FUNC VOID DIA_B_Hallo_Info()
{
 
 
};
 
instance DIA_B_Weiter (C_INFO)
{
        npc = Bauer;
        condition = DIA_B_Weiter_Condition;
        information = DIA_B_Weiter_Info;
        permanent = 1;
        description = "Weiter?";
};
 
FUNC int DIA_B_Weiter_Condition()
{
if (Npc_KnowsInfo(hero, DIA_B_Hallo))
{
        return 1;
};
};
 
FUNC VOID DIA_B_Weiter_Info()
{
 
AI_Output (self,other,"DIA_B_Weiter_4_00"); //Na?
 
};
 
instance DIA_B_Ende (C_INFO)
{
        npc = Bauer;
        condition = DIA_B_Ende_Condition;
        information = DIA_B_Ende_Info;
        description = "Tschüss";
        important = 1;
};
 
FUNC int DIA_B_Ende_Condition()
{
        return 1;
};
 
FUNC VOID DIA_B_Ende_Info()
{
 
 
};
 
instance DIA_B_Profi (C_INFO)
{
        npc = Bauer;
        condition = DIA_B_Profi_Condition;
        information = DIA_B_Profi_Info;
};
 
FUNC int DIA_B_Profi_Condition()
{
};
 
FUNC VOID DIA_B_Profi_Info()
{
 
 
};
 
