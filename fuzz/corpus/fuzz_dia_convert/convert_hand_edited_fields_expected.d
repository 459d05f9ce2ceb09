instance DIA_F (C_INFO)
{
        npc = Npc;
        condition = DIA_F_Condition;
        information = DIA_F_Info;
        important = 1;
        description = "Ein;
};
 
FUNC int DIA_F_Condition()
{
if (Npc_KnowsInfo(hero, Zwei"))
{
        return 1;
};
};
 
FUNC VOID DIA_F_Info()
{
 
 
};
 
