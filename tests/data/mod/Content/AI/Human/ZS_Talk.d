func void ZS_Talk ()
{
    AI_StandUp (self);
    AI_TurnToNpc (self, other);
    AI_ProcessInfos (self);
};

func int ZS_Talk_Loop ()
{
    if (InfoManager_HasFinished ())
    {
        return LOOP_END;
    };
    return LOOP_CONTINUE;
};

func void ZS_Stand ()
{
    AI_StandUp (self);
};
