#!/usr/bin/env bash
# The map of a mod tree against a count of its own: a tree of dialogue scripts of our own making, in
# the folders a mod has, with the shapes the map must read right (positive, "!" and "== FALSE"
# conditions, "== TRUE", "||", a condition naming another NPC's dialogue or one of no file, choices
# offered by a helper of another folder that two dialogues call, a recursive helper, a helper nobody
# calls, texts built by a call). The expected numbers are counted with grep and awk over the scripts;
# the map's numbers are read from its DOT text.
# Usage: mod_tree_counts.sh PLAUDERWERK-CONVERT
set -euo pipefail
convert=${1:?usage: mod_tree_counts.sh PLAUDERWERK-CONVERT}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/Story/Dialoge" "$work/Story/B_Story"

npcs=12
for ((k = 0; k < npcs; k++)); do
  n="Npc$k"
  next="Npc$(((k + 1) % npcs))"
  file="$work/Story/Dialoge/DIA_$n.d"
  {
    # instance NAME CONDITION-LINE INFO-LINES...
    dialogue() {
      local name=$1 condition=$2
      shift 2
      printf 'INSTANCE DIA_%s_%s (C_INFO)\n{\n\tnpc = VLK_%d_%s;\n\tcondition = DIA_%s_%s_Condition;\n' "$n" "$name" "$k" "$n" "$n" "$name"
      printf '\tinformation = DIA_%s_%s_Info;\n\tdescription = "%s?";\n};\n' "$n" "$name" "$name"
      printf 'FUNC INT DIA_%s_%s_Condition ()\n{\n' "$n" "$name"
      [ -n "$condition" ] && printf '\t%s\n\t{\n\t\treturn TRUE;\n\t};\n' "$condition"
      printf '};\nFUNC VOID DIA_%s_%s_Info ()\n{\n' "$n" "$name"
      for line in "$@"; do printf '\t%s\n' "$line"; done
      printf '};\n\n'
    }
    dialogue Hallo ""
    dialogue Frage "if (Npc_KnowsInfo (other, DIA_${n}_Hallo))"
    dialogue Wahr "if (Npc_KnowsInfo (other, DIA_${n}_Hallo) == TRUE)"
    dialogue Vorher "if (!Npc_KnowsInfo (other, DIA_${n}_Frage))"
    dialogue Falsch "if (Npc_KnowsInfo (other, DIA_${n}_Frage) == FALSE)"
    dialogue Und "if (Npc_KnowsInfo (other, DIA_${n}_Hallo)) && (!Npc_KnowsInfo (other, DIA_${n}_Wahr))"
    dialogue Oder "if (Npc_KnowsInfo (other, DIA_${n}_Vorher) || Npc_KnowsInfo (other, DIA_${n}_Falsch))"
    dialogue Quer "if (Npc_KnowsInfo (other, DIA_${next}_Hallo))"
    if ((k % 4 == 0)); then dialogue Alt "if (Npc_KnowsInfo (other, DIA_Weg_$k))"; fi
    dialogue Lehre "" "B_${n}_Lehre ();"
    dialogue Handel "" "B_${n}_Lehre ();" "B_${n}_Zaehle (2);" \
      "Info_AddChoice (DIA_${n}_Handel, \"Nichts\", DIA_${n}_Handel_Nichts);"
  } > "$file"
  cat > "$work/Story/B_Story/B_$n.d" <<EOF
FUNC VOID B_${n}_Lehre ()
{
	Info_ClearChoices (DIA_${n}_Lehre);
	Info_AddChoice (DIA_${n}_Lehre, B_BuildLearnString ("Schwert", 10), DIA_${n}_Lehre_Schwert);
	Info_AddChoice (DIA_${n}_Lehre, B_BuildLearnString ("Schwert", 20), DIA_${n}_Lehre_Schwert);
	Info_AddChoice (DIA_${n}_Lehre, "Zurueck", DIA_${n}_Lehre_Zurueck);
};
FUNC VOID B_${n}_Zaehle (var int zahl)
{
	if (zahl > 0) { B_${n}_Zaehle (zahl - 1); };
	Info_AddChoice (DIA_${n}_Handel, "Noch mal", DIA_${n}_Handel_Noch);
};
FUNC VOID B_${n}_Niemand ()
{
	Info_AddChoice (DIA_${n}_Handel, "Vergessen", DIA_${n}_Handel_Vergessen);
};
FUNC VOID DIA_${n}_Lehre_Schwert ()
{
	B_${n}_Lehre ();
};
FUNC VOID DIA_${n}_Lehre_Zurueck ()
{
	Info_ClearChoices (DIA_${n}_Lehre);
};
EOF
done

# --- what grep and awk count over the scripts ----------------------------------------------------
dialogues=$(cat "$work"/Story/Dialoge/*.d | grep -c '^INSTANCE DIA_.* (C_INFO)$')
conditions=$(cat "$work"/Story/Dialoge/*.d | grep -E '^	if \(' || true)
# One Npc_KnowsInfo per condition, but "||" has two and "&&" here one of each kind.
after=$(grep -cE '^	if \(Npc_KnowsInfo \(other, [A-Za-z_0-9]+\)( == TRUE)?\)$' <<<"$conditions" || true)
after=$((after + $(grep -c '&& (!Npc_KnowsInfo' <<<"$conditions" || true)))
before=$(grep -cE '^	if \((!Npc_KnowsInfo \(other, [A-Za-z_0-9]+\)|Npc_KnowsInfo \(other, [A-Za-z_0-9]+\) == FALSE)\)$' <<<"$conditions" || true)
before=$((before + $(grep -c '&& (!Npc_KnowsInfo' <<<"$conditions" || true)))
unclear=$(($(grep -c ' || ' <<<"$conditions" || true) * 2))
missing=$(cat "$work"/Story/Dialoge/*.d | grep -oE 'DIA_Weg_[0-9]+' | sort -u | wc -l)
# Offers: each call of a function from an information part brings that function's Info_AddChoice
# lines (once per dialogue); a handler's function calls its helper again.
offers=$(awk '
  FNR == 1 { fn = "" }
  /^FUNC VOID / { fn = $3; next }
  fn != "" && /Info_AddChoice/ { adds[fn]++ }
  fn != "" && /^\t[A-Za-z_0-9]+ \(/ { name = $1; calls[fn] = calls[fn] " " name }
  END {
    total = 0
    for (f in calls) {
      if (f !~ /_Info$/ && f !~ /_Lehre_Schwert$/) continue
      total += adds[f]
      n = split(calls[f], called, " ")
      for (i = 1; i <= n; i++) total += adds[called[i]]
    }
    print total
  }' "$work"/Story/Dialoge/*.d "$work"/Story/B_Story/*.d)
unreachable=$(awk '/^FUNC VOID B_.*_Niemand/ { inside = 1; next } /^};/ { inside = 0 } inside && /Info_AddChoice/ { n++ } END { print n + 0 }' "$work"/Story/B_Story/*.d)
# The branches that reachable code names, and those of them that have a function.
targets=$(awk '/^FUNC VOID B_.*_Niemand/ { skip = 1 } /^};/ { skip = 0 } !skip' "$work"/Story/Dialoge/*.d "$work"/Story/B_Story/*.d |
  grep -oE 'Info_AddChoice \(.*, DIA_[A-Za-z_0-9]+\);' | grep -oE 'DIA_[A-Za-z_0-9]+\);$' | tr -d ');' | sort -u)
handlers=$(wc -l <<<"$targets")
defined=0
for t in $targets; do
  if grep -q "^FUNC VOID $t " "$work"/Story/Dialoge/*.d "$work"/Story/B_Story/*.d; then defined=$((defined + 1)); fi
done

# --- what the map says -----------------------------------------------------------------------------
files=("$work"/Story/Dialoge/*.d "$work"/Story/B_Story/*.d)
"$convert" --map "${files[@]}" -o "$work/karte.dot"
dot="$work/karte.dot"
count() { grep -cE "$1" "$dot" || true; }
check() {
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: the map has $2, the scripts $3"
    failed=1
  else
    echo "ok: $1: $2"
  fi
}
failed=0
check "Dialoge" "$(count 'shape=box, style="rounded,filled"')" "$dialogues"
check "setzt voraus" "$(count 'tooltip="setzt voraus"')" "$after"
check "nur vor" "$(count 'tooltip="nur vor"')" "$before"
check "fragt nach" "$(count 'tooltip="fragt nach"')" "$unclear"
check "bietet an" "$(count ' -> .*tooltip="bietet an')" "$offers"
check "fehlt" "$(count 'nfehlt"\]')" "$missing"
check "nicht erreichbar" "$(count 'angeboten in B_')" "$unreachable"
check "Zweige" "$(($(count 'shape=ellipse') - $(count 'angeboten in B_')))" "$handlers"
check "Zweige mit Funktion" "$(count 'shape=ellipse, style=filled')" "$defined"
# Two choices of one text-building call to one branch stay two edges.
check "Lehre_Schwert per Lehre" "$(count '"DIA_Npc0_Lehre" -> "DIA_Npc0_Lehre_Schwert"')" 2
if [ "$failed" != 0 ]; then exit 1; fi
echo "$((dialogues)) dialogues in $npcs files: the map's counts equal the scripts'"
