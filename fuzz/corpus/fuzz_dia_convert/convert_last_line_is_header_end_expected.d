instance DIA_A (C_INFO)
{
        npc = Npc;
        condition = DIA_A_Condition;
        information = DIA_A_Info;
};
 
FUNC int DIA_A_Condition()
{
        return 1;
};
 
FUNC VOID DIA_A_Info()
{
 
AI_Output (other,self,"DIA_A_3_00"); //Hi
