instance DIA_Bytes (C_INFO)
{
        npc = Wirt;
        condition = DIA_Bytes_Condition;
        information = DIA_Bytes_Info;
        description = "Jedes Byte";
};
 
FUNC int DIA_Bytes_Condition()
{
        return 1;
};
 
FUNC VOID DIA_Bytes_Info()
{
 
AI_Output (self,other,"DIA_Bytes_3_00"); //Grüße für 5 € – „so“ ‚oder‘ so… Œuvre Šmajda 
	 !"#$%&'()*+,-./0123456789:;<=>?@AB
CDEFGHIJKLMNOPQRSTUVWXYZ[\]^_`abcdefghijklmnopqrstuvwxyz{|}~€‚
ƒ„…†‡ˆ‰Š‹Œ‘’“”•–—˜™š›œŸ ¡¢£¤¥¦§¨©ª«¬­®¯°±²³´µ¶·¸¹º»¼½¾¿ÀÁÂ
ÃÄÅÆÇÈÉÊËÌÍÎÏĞÑÒÓÔÕÖ×ØÙÚÛÜİŞßàáâãäåæçèéêëìíîïğñòóôõö÷øùúûüışÿ
AI_StopProcessInfos (self);
 
};
 
