#!/usr/bin/perl
# Turns a program's help text (the same file the program prints for --help) into its manual page, so
# that the two cannot drift apart.
# Usage: help-to-man.pl [--output FILE] [--page NAME] [--program PATH] HELP.txt SECTION "SOURCE"
#                       CHANGELOG [SEE-ALSO...]
# --page names the page when it is installed under another name than the program's own (a helper
# program); --program is the program as it is called once installed, in place of its bare name at the
# start of each line of the first section (the calls).
#
# The help text: a first line "name - summary", then sections, each a line "Heading:" at column 0
# followed by lines indented by two blanks. A section whose lines somewhere show a gap of two or more
# blanks is a list: "  term   description", with a description going on in lines indented further,
# and a term alone on its line when it is long. Any other section is prose, its paragraphs separated
# by empty lines. The page's date is that of the changelog's newest entry (reproducible builds).
use strict;
use warnings;
use utf8;
use open qw(:std :encoding(UTF-8));

my ($page, $program);
while (@ARGV >= 2 && $ARGV[0] =~ /^--(output|page|program)$/) {
  my ($option, $value) = splice @ARGV, 0, 2;
  if ($option eq '--output') {
    open STDOUT, '>:encoding(UTF-8)', $value or die "$value: $!\n";
  } elsif ($option eq '--page') {
    $page = $value;
  } else {
    $program = $value;
  }
}
die "Aufruf: $0 [--output DATEI] [--page NAME] [--program PFAD] HILFE.txt ABSCHNITT QUELLE CHANGELOG [SIEHE-AUCH...]\n"
  if @ARGV < 4;
my ($helpFile, $section, $source, $changelog, @seeAlso) = @ARGV;

my %months = (Jan => 1, Feb => 2, Mar => 3, Apr => 4, May => 5, Jun => 6,
              Jul => 7, Aug => 8, Sep => 9, Oct => 10, Nov => 11, Dec => 12);
open my $log, '<', $changelog or die "$changelog: $!\n";
my $date;
while (<$log>) {
  if (/^ -- .*>  \w{3}, (\d{1,2}) (\w{3}) (\d{4}) /) {
    $date = sprintf '%04d-%02d-%02d', $3, $months{$2}, $1;
    last;
  }
}
close $log;
die "$changelog: kein Eintrag mit Datum\n" unless $date;

open my $in, '<', $helpFile or die "$helpFile: $!\n";
my @lines = map { s/\r?\n\z//r } <$in>;
close $in;

my $title = shift @lines;
my ($name, $summary) = $title =~ /^(\S+) - (.+)$/ or die "$helpFile: erste Zeile nicht \"Name - Zusammenfassung\"\n";

# Text for troff: backslashes kept, a leading dot or quote made harmless, and a hyphen that starts
# a word (an option) written as a minus sign.
sub escape {
  my ($text) = @_;
  $text =~ s/\\/\\e/g;
  $text =~ s/(^|[\s\[|(=])-/$1\\-/g;
  $text =~ s/(\\-)-/$1\\-/g;
  $text =~ s/^([.'])/\\&$1/;
  return $text;
}

my @sections;    # [heading, [lines]]
for my $line (@lines) {
  if ($line =~ /^(\S.*):$/) {
    push @sections, [$1, []];
  } elsif (@sections) {
    push @{$sections[-1][1]}, $line;
  } elsif ($line ne '') {
    die "$helpFile: Text vor der ersten Überschrift: $line\n";
  }
}

# The calls name the program as it is installed.
if (defined $program && @sections) {
  s/^(  )\Q$name\E(?= |$)/$1$program/ for @{$sections[0][1]};
}
$page //= $name;

my $upperName = uc $page;
print ".\\\" Erzeugt aus $helpFile; nicht von Hand bearbeiten.\n";
print ".TH $upperName $section $date \"$source\" \"Plauderwerk\"\n";
print ".SH NAME\n", escape($page), " \\- ", escape($summary), "\n";
for my $entry (@sections) {
  my ($heading, $body) = @$entry;
  print ".SH ", uc($heading), "\n";
  my $isList = grep { /^  \S.*?\S {2,}\S/ || /^  \S+ {2,}\S/ } @$body;
  my $paragraphOpen = 0;
  for my $line (@$body) {
    if ($line eq '') {
      $paragraphOpen = 0;
      next;
    }
    if ($isList && $line =~ /^  (\S.*?)(?: {2,}(\S.*))?$/) {
      my ($term, $description) = ($1, $2);
      print ".TP\n\\fB", escape($term), "\\fR\n";
      print escape($description), "\n" if defined $description;
    } elsif ($line =~ /^ +(\S.*)$/) {
      if (!$isList && !$paragraphOpen) {
        print ".PP\n";
        $paragraphOpen = 1;
      }
      print escape($1), "\n";
    } else {
      die "$helpFile: Zeile ohne Einrückung: $line\n";
    }
  }
}
if (@seeAlso) {
  print ".SH SIEHE AUCH\n", join(",\n", map { /^(.+)\((\w+)\)$/ ? "\\fB" . escape($1) . "\\fR($2)" : escape($_) } @seeAlso), "\n";
}
