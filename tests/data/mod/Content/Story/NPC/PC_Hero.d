instance PC_Hero (Npc_Default)
{
    name[0] = "Ich";
    voice = 15;
};

instance Schaf (Mst_Default_Schaf)
{
    level = 1;
};
