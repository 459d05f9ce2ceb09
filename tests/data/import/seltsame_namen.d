// Sprachaufnahmen mit eigenen Namen: ein anderes Präfix, ein anderer Zähler, andere Schreibung.

instance DIA_Greta_Hallo (C_INFO)
{
	npc         = VLK_906_Greta;
	nr          = 1;
	condition   = DIA_Greta_Hallo_Condition;
	information = DIA_Greta_Hallo_Info;
	important   = TRUE;
};

func int DIA_Greta_Hallo_Condition ()
{
	return TRUE;
};

func void DIA_Greta_Hallo_Info ()
{
	AI_Output (self, other, "DIA_Greta_Hallo_16_00"); //Oh, ein Fremder!
	AI_Output (self, other, "DIA_Greta_Hallo_16_1"); //Hier kommt selten jemand vorbei.
	AI_Output (other, self, "dia_greta_hallo_15_02"); //Ich bin nur auf der Durchreise.
	AI_Output (self, other, "SVM_16_Gruss"); //Dann gute Reise.
	AI_Output (self, other, "DIA_Greta_Hallo_16_07"); //Und pass auf die Wölfe auf.
	AI_Output (self, other, "DIA_Greta_Hallo_16_05"); //Und auf die Banditen.
};

instance DIA_Greta_Wolf (C_INFO)
{
	npc         = VLK_906_Greta;
	nr          = 2;
	condition   = DIA_Greta_Wolf_Condition;
	information = DIA_Greta_Wolf_Info;
	description = "Was ist mit den Wölfen?";
};

func int DIA_Greta_Wolf_Condition ()
{
	if (Npc_KnowsInfo (hero, DIA_Greta_Hallo))
	{
		return TRUE;
	};
};

func void DIA_Greta_Wolf_Info ()
{
	AI_Output (other, self, "DIA_Greta_Wolf_15_00"); //Was ist mit den Wölfen?
	AI_Output (self, other, "Greta_Wolf_A"); //Sie kommen nachts bis an den Zaun.
	AI_Output (hero, self, "DIA_Greta_Wolf_15_02"); //Ich kümmere mich darum.
	AI_Output (self, hero, "DIA_Greta_Wolf_16_03"); //Das wäre nett.
};
