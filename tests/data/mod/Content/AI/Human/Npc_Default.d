prototype Npc_Default (C_NPC)
{
    attribute[ATR_STRENGTH] = 10;
    attribute[ATR_HITPOINTS_MAX] = 40;
    attribute[ATR_HITPOINTS] = 40;
    start_aistate = ZS_Stand;
};

prototype Mst_Default_Schaf (C_NPC)
{
    name = "Schaf";
    guild = GIL_NONE;
};
