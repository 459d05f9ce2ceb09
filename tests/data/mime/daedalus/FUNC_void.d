// Gold geben, wie es die Skripte des Spiels schreiben.
FUNC void B_GiveGold (var C_NPC slf, var int amount)
{
	CreateInvItems (slf, ItMi_Gold, amount);
};
