instance DIA_Kaputt_A (C_INFO)
{
    npc = VLK_400_Wirt;
};

func void DIA_Kaputt_Oops ( {
};

instance DIA_Kaputt_B (C_INFO)
{
    npc = VLK_400_Wirt;
};
}
