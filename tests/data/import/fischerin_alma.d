/*
	Alma verkauft Fisch am Hafen.
	Alle Texte: eigene Beispiele.
*/

const string ALMA_GRUSS = "Frischer Fisch!";
var int Alma_Preis;

instance DIA_Alma_Exit (c_info)
{
	npc		= VLK_902_Alma;
	nr		= 999;
	condition	= DIA_Alma_Exit_condition;
	information	= DIA_Alma_Exit_info;
	permanent	= true;
	description	= DIALOG_ENDE;
};
func int DIA_Alma_Exit_condition ()
{
	return true;
};
func void DIA_Alma_Exit_info ()
{
	AI_StopProcessInfos	(self);
};

instance DIA_Alma_Handel (c_info)
{
	npc		= VLK_902_Alma;
	nr		= 5;
	condition	= DIA_Alma_Handel_condition;
	information	= DIA_Alma_Handel_info;
	permanent	= true;
	trade		= true;
	description	= DIALOG_TRADE;
};
func int DIA_Alma_Handel_condition ()
{
	return true;
};
func void DIA_Alma_Handel_info ()
{
	ai_output (other, self, "DIA_Alma_Handel_15_00"); //Zeig mir deinen Fisch.
	B_GiveTradeInv (self);
};

instance DIA_Alma_Preis (c_info)
{
	npc		= VLK_902_Alma;
	nr		= 6;
	condition	= DIA_Alma_Preis_condition;
	information	= DIA_Alma_Preis_info;
	permanent	= false;
	description	= "Was kostet ein Fisch?";
};
func int DIA_Alma_Preis_condition ()
{
	if (Alma_Preis == 0)
	&& (Npc_KnowsInfo (other, DIA_Alma_Handel))
	{
		return true;
	};
};
func void DIA_Alma_Preis_info ()
{
	AI_Output (other, self, "DIA_Alma_Preis_15_00"); //Was kostet ein Fisch?
	AI_Output (self, other, "DIA_Alma_Preis_16_01"); //Für dich? Drei Münzen.
	Alma_Preis = 3;
};
