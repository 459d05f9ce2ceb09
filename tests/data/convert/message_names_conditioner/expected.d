instance DIA_Cond_Gruss (C_INFO)
{
        npc = Conditioner;
        condition = DIA_Cond_Gruss_Condition;
        information = DIA_Cond_Gruss_Info;
        description = "Wer bist du?";
};
 
FUNC int DIA_Cond_Gruss_Condition()
{
        return 1;
};
 
FUNC VOID DIA_Cond_Gruss_Info()
{
 
AI_Output (other,self,"DIA_Cond_Gruss_15_00"); //Wer bist du?
AI_Output (self,other,"DIA_Cond_Gruss_5_01"); //Man nennt mich den Conditioner. Ich mache Rüstungen geschmeidig.
AI_StopProcessInfos (self);
 
};
 
