const int TRUE = 1;
const int FALSE = 0;
const int LOOP_CONTINUE = 0;
const int LOOP_END = 1;

const int ATR_HITPOINTS = 0;
const int ATR_HITPOINTS_MAX = 1;
const int ATR_STRENGTH = 4;
const int ATR_INDEX_MAX = 8;
const int PROT_INDEX_MAX = 8;
const int DAM_INDEX_MAX = PROT_INDEX_MAX;     // another constant
const int MAX_MISSIONS = 5;
const int ITM_TEXT_MAX = 6;

const int GIL_NONE = 0;
const int GIL_VLK = 1;
const int GIL_BAU = GIL_VLK + 1;
const int NPC_FLAG_IMMORTAL = 1 << 1;
const int NPCTYPE_MAIN = 2;

const int AIV_TalkedToPlayer = 7;
const int AIV_Geld = AIV_TalkedToPlayer * 2 - (3 + 1);   // 10

const int LOG_MISSION = 0;
const int LOG_NOTE = 1;
const int LOG_RUNNING = 1;
const int LOG_SUCCESS = 2;
const int LOG_FAILED = 3;

const int XP_Ambient = 50;
const int XP_Lobart_Arbeit = XP_Ambient * 2;

const int VOICE_WIRT = 12;
const float RTN_Pause = 1.5;
const int Kapitel_Grenzen[3] = { 1, 2 * 2, -3 };

/* The variables the story keeps:
   one int, one array. */
var int Kapitel;
var int Lobart_Quest;
var int Wirt_Bier[3], Wirt_Wein;
VAR STRING Lobart_Name;
