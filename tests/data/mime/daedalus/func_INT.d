// Ist der NPC der Held?
func INT C_NpcIsHero (var C_NPC slf)
{
	if (Hlp_GetInstanceID (slf) == Hlp_GetInstanceID (hero))
	{
		return TRUE;
	};
	return FALSE;
};
