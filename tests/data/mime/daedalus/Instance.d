// Ein Gegenstand, ohne Funktion im Skript.
Instance ItMi_Hammer (C_Item)
{
	name		=	"Hammer";
	mainflag	=	ITEM_KAT_NONE;
	value		=	10;
};
