const string NAME_Bauer = "Bauer";

func string B_NameOf (var C_NPC slf)
{
	return NAME_Bauer;
};
