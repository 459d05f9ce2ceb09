Instance VLK_400_Wirt (Npc_Default)
{
    name[0] = "Wirt";
    guild = GIL_VLK;
    voice = VOICE_WIRT;
    flags = NPC_FLAG_IMMORTAL;
};
