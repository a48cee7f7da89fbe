#!/usr/bin/perl
# Checks a GEDCOM file against the GEDCOM 5.5.1 grammar of the Gedcom module (Debian's
# libgedcom-perl) and prints each fault it finds on a line of its own, "line: fault". Exits 0
# when the file was read, whatever it holds; 2 when it could not be.
use strict;
use warnings;
use Gedcom;

my $file = shift or die "usage: gedcom_grammar_check.pl FILE\n";
-r $file or exit 2;
my @faults;
local $SIG{__WARN__} = sub {
    my $text = join "", @_;
    for my $line (split /\n/, $text) {
        # The list of the tags a record may hold follows each fault; the fault names the tag.
        next if $line =~ /^\s*Valid sub-items are/;
        $line =~ s/^\Q$file\E://;
        push @faults, $line if $line =~ /\S/;
    }
};
my $ged = Gedcom->new(grammar_version => "5.5.1", gedcom_file => $file, read_only => 0);
$ged->validate;
my %seen;
print "$_\n" for grep { !$seen{$_}++ } @faults;
exit 0;
