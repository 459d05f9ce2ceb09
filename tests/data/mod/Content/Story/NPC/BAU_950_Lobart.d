instance BAU_950_Lobart (Npc_Default)
{
    name[0] = "Lobart";
    guild = GIL_BAU;
    id = 950;
    voice = 5;
    flags = 0;
    npcType = NPCTYPE_MAIN;
    aivar[AIV_TalkedToPlayer] = FALSE;
    daily_routine = Rtn_Start_950;
};

func void Rtn_Start_950 ()
{
    TA (self, 8, 22, ZS_Stand, "NW_FARM1_OUT_01");
    TA (self, 22, 8, ZS_Stand, "NW_FARM1_IN_01");
};
