instance DIA_Leer (C_INFO)
{
        npc = Wirt;
        condition = DIA_Leer_Condition;
        information = DIA_Leer_Info;
        important = 1;
};
 
FUNC int DIA_Leer_Condition()
{
        return 1;
};
 
FUNC VOID DIA_Leer_Info()
{
 
AI_Output (other,a,"DIA_Leer_15_00"); //Eins
AI_Output (self,other,"DIA_Leer_5_01"); //Zwei
AI_Output (self,other,"DIA_Leer_5_02"); //Drei
AI_Output (self,a,"SVM_5_Fest"); //Vier
 
};
 
