# A Finance::Quote source for the tests: it answers from the quote service
# the test started on 127.0.0.1 (its address in QUOTARIUM_TEST_QUOTE_SERVICE),
# and it can fail in each of the ways a real source fails. Loaded with
#   FQ_LOAD_QUOTELET="-defaults QuotariumTest"
package Finance::Quote::QuotariumTest;

use strict;
use warnings;

use JSON qw(decode_json);

our $VERSION = '1.0';

my @LABELS = qw(name bid ask last net high low open volume isodate date time currency
                success errormsg);

sub methods {
    return (quotarium_pence  => \&pence,    # prices in pence, currency GBp
            quotarium_pounds => \&pounds,   # prices in pounds, currency GBP, as yahoo_json gives them
            quotarium_keyed  => \&keyed,    # refuses every key but "good-key"
            quotarium_dies   => \&dies,     # the source itself fails
            quotarium_hangs  => \&hangs);   # never answers
}

sub labels {
    my %methods = methods();
    return map { $_ => \@LABELS } keys %methods;
}

sub pence {
    my ($quoter, @symbols) = @_;
    return fetch_quotes($quoter, 1, @symbols);
}

sub pounds {
    my ($quoter, @symbols) = @_;
    return fetch_quotes($quoter, 100, @symbols);
}

sub keyed {
    my ($quoter, @symbols) = @_;
    my $key = $quoter->{module_specific_data}->{quotarium_keyed}->{API_KEY} // '';
    if ($key ne 'good-key') {
        my %info;
        for my $symbol (@symbols) {
            $info{$symbol, 'success'} = 0;
            $info{$symbol, 'errormsg'} = "API key \"$key\" refused by the service";
        }
        return wantarray ? %info : \%info;
    }
    return fetch_quotes($quoter, 1, @symbols);
}

sub dies {
    die "the quote server is on fire\n";
}

sub hangs {
    sleep 600;
    return;
}

# Asks the quote service for every symbol at once. `divisor` turns its pence
# into pounds.
sub fetch_quotes {
    my ($quoter, $divisor, @symbols) = @_;
    my %info;
    my $base = $ENV{QUOTARIUM_TEST_QUOTE_SERVICE} // '';
    my $reply = $quoter->user_agent->get($base . 'quotes.json?epics=' . join(',', @symbols));
    if (!$reply->is_success) {
        for my $symbol (@symbols) {
            $info{$symbol, 'success'} = 0;
            $info{$symbol, 'errormsg'} = 'Error retrieving quote: ' . $reply->status_line;
        }
        return wantarray ? %info : \%info;
    }
    my %answers = map { $_->{symbol} => $_ } @{ decode_json($reply->decoded_content) };
    for my $symbol (@symbols) {
        my $answer = $answers{$symbol};
        if (!$answer) {
            $info{$symbol, 'success'} = 0;
            $info{$symbol, 'errormsg'} = "Unknown symbol $symbol";
            next;
        }
        my $index = !defined $answer->{currency};
        my $scale = $index ? 1 : $divisor;
        $info{$symbol, 'symbol'} = $symbol;
        $info{$symbol, 'name'} = $answer->{name};
        for my $field (qw(bid ask net high low open)) {
            my $from = $field eq 'net' ? 'change' : $field;
            $info{$symbol, $field} = $answer->{$from} / $scale if defined $answer->{$from};
        }
        $info{$symbol, 'last'} = $answer->{price} / $scale;
        $info{$symbol, 'volume'} = $answer->{volume};
        $info{$symbol, 'time'} = $answer->{time};
        $info{$symbol, 'currency'} = $divisor == 1 ? ($index ? undef : 'GBp') : 'GBP';
        $quoter->store_date(\%info, $symbol, {isodate => $answer->{date}});
        $info{$symbol, 'success'} = 1;
    }
    return wantarray ? %info : \%info;
}

1;
