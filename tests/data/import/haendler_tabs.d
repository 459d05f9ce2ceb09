// Der Händler Otto: Tabulatoren, Leerzeilen und Kommentare überall


instance	DIA_Otto_Handel	(C_INFO)
{
		npc			=	VLK_909_Otto;
		nr			=	10;
		condition	=	DIA_Otto_Handel_Condition;
		information	=	DIA_Otto_Handel_Info;
		permanent	=	TRUE;
		trade		=	TRUE;
		description	=	"Zeig mir deine Waren.";
};


func	int	DIA_Otto_Handel_Condition	()
{
		return	TRUE;
};


func	void	DIA_Otto_Handel_Info	()
{
		// Der Held will handeln
		AI_Output	(other,	self,	"DIA_Otto_Handel_15_00");	//Zeig mir deine Waren.

		/* Der Bestand wird vor jedem Handel neu gefüllt */
		B_GiveTradeInv	(self);
};

/*	----------------------------------------------------------
	Otto erzählt von der Stadt
	---------------------------------------------------------- */

instance	DIA_Otto_Stadt	(C_INFO)
{
		npc			=	VLK_909_Otto;
		nr			=	11;
		condition	=	DIA_Otto_Stadt_Condition;
		information	=	DIA_Otto_Stadt_Info;
		permanent	=	FALSE;
		description	=	"Was gibt es Neues in der Stadt?";
};

func	int	DIA_Otto_Stadt_Condition	()
{
		if	(Kapitel >= 2)
		{
				return	TRUE;
		};
};

func	void	DIA_Otto_Stadt_Info	()
{
		AI_Output	(other,	self,	"DIA_Otto_Stadt_15_00");	//Was gibt es Neues in der Stadt?
		AI_Output	(self,	other,	"DIA_Otto_Stadt_11_01");	//Die Preise steigen. Wie immer.


		AI_Output	(self,	other,	"DIA_Otto_Stadt_11_02");	//Und die Wachen werden mehr.
};
