instance ItMi_Gold (C_Item)
{
    name = "Gold";
    value = 1;
    visual = "ItMi_Gold.3ds";
    description = name;
    text[0] = "";
    count[5] = value;
};

INSTANCE ItMi_Fackel (C_ITEM)
{
    name = "Fackel";
    value = 2;
};
