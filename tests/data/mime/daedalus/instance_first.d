instance BAU_900_Bauer (Npc_Default)
{
	name		= "Bauer";
	guild		= GIL_BAU;
	id		= 900;
	voice		= 3;
};
