// The classes the engine fills: our own small copies of their shape.

class C_NPC
{
    var int id;
    var string name[5];
    var string slot;
    var int npcType;
    var int flags;
    var int attribute[ATR_INDEX_MAX];
    var int protection[PROT_INDEX_MAX];
    var int damage[DAM_INDEX_MAX];
    var int guild, level;
    var func mission[MAX_MISSIONS];
    var int voice;
    var func daily_routine;
    var func start_aistate;
    var int aivar[100];
    var string wp;
    var int exp;
};

CLASS C_Item
{
    var int id;
    var string name, nameID;
    var int mainflag, flags;
    var int value;
    var string visual;
    var string description;
    var string text[ITM_TEXT_MAX];
    var int count[ITM_TEXT_MAX];
};

class C_INFO
{
    var int npc;
    var int nr;
    var int important;
    var func condition;
    var func information;
    var string description;
    var int trade;
    var int permanent;
};
