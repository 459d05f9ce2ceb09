// Helpers every dialogue uses.

func void B_GivePlayerXP (var int add_xp)
{
    var string text;
    hero.exp = hero.exp + add_xp;
    text = ConcatStrings ("Erfahrung + ", IntToString (add_xp));
    PrintScreen (text, -1, 60, FONT_Screen, 2);
};

FUNC VOID B_GiveInvItems (VAR C_NPC giver, VAR C_NPC taker, VAR INT itemInstance, VAR INT amount)
{
    Npc_RemoveInvItems (giver, itemInstance, amount);
    CreateInvItems (taker, itemInstance, amount);
};

func void B_LogEntry (var string topic, var string entry)
{
    Log_AddEntry (topic, entry);
};

func C_NPC B_Wirt ()
{
    return Hlp_GetNpc (VLK_400_Wirt);
};
