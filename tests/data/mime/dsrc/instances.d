/// Instances of a class, made on demand.
module werkzeug.instanzen;

import std.stdio;

/// Instance of T, made the first time it is asked for.
T instance(T)()
{
    static T made;
    if (made is null) made = new T;
    return made;
}

interface Info
{
    void show();
}

int func(int value)
{
    return value * 2;
}

void main()
{
    writeln(func(21));
}
