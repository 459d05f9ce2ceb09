instance ItFo_Bier, ItFo_Wein (C_Item)
{
    name = "Getränk";
    value = 5;
};
