instance DIA_C_Eins (C_INFO)
{
        npc = Npc;
        condition = DIA_C_Eins_Condition;
        information = DIA_C_Eins_Info;
};
 
FUNC int DIA_C_Eins_Condition()
{
        return 1;
};
 
FUNC VOID DIA_C_Eins_Info()
{
 
AI_Output (other,self,"DIA_C_Eins_9_00"); //Satz 0
AI_Output (self,other,"DIA_C_Eins_4_01"); //Satz 1
AI_Output (other,self,"DIA_C_Eins_9_02"); //Erste Zeile, zweite Zeile.
AI_Output (self,other,"DIA_C_Eins_4_03"); //
AI_Output (other,self,"DIA_C_Eins__04"); //Ohne Stimme
AI_Output (other,self,"DIA_C_Eins_9_05"); //Er sagt "Hallo"!
AI_Output (self,other,"DIA_C_Eins_4_06"); //Satz 6
AI_Output (Bauer,self,"DIA_C_Eins_2_07"); //Satz 7
AI_Output (other,Zu Bauer,"DIA_C_Eins_9_08"); //Satz 8
AI_Output (self,other,"DIA_C_Eins_4_09"); //Satz 9
AI_Output (other,self,"DIA_C_Eins_9_10"); //Satz 10
AI_Output (npc,zu Npc,"DIA_C_Eins_4_11"); //Satz 11
AI_StopProcessInfos (self);
 
};
 
instance DIA_C_Zwei (C_INFO)
{
        npc = Npc;
        condition = DIA_C_Zwei_Condition;
        information = DIA_C_Zwei_Info;
};
 
FUNC int DIA_C_Zwei_Condition()
{
        return 1;
};
 
FUNC VOID DIA_C_Zwei_Info()
{
 
AI_Output (self,other,"DIA_C_Zwei_4_00"); //Wieder null.
 
};
 
