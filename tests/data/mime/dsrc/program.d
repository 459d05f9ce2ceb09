// A D program: a .d file that is no Daedalus script.
import std.stdio;

void main()
{
    writeln("Hallo");
}
