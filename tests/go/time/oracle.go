// Prints Go's own answers for the qxfmt duration tests to compare with:
//
//	go run oracle.go strings   "<n> <hex of time.Duration(n).String()>" per line
//	go run oracle.go parse     "<hex of text> <answer>" per line, the answer being
//	                           "ok <n>", "invalid", "overflow", "missing" or "unknown"
//
// The values and texts come from a fixed seed, so every run prints the same.
package main

import (
	"bufio"
	"fmt"
	"math"
	"math/rand"
	"os"
	"regexp"
	"strings"
	"time"
)

// ParseDuration's grammar; a text of it that Go refuses as invalid overflowed.
var grammar = regexp.MustCompile(`^[-+]?(([0-9]+(\.[0-9]*)?|\.[0-9]+)(ns|us|µs|μs|ms|s|m|h))+$`)

func values(r *rand.Rand) []int64 {
	units := []int64{1, 1e3, 1e6, 1e9, 60e9, 3600e9}
	out := []int64{0, 1, -1, math.MaxInt64, math.MinInt64, math.MinInt64 + 1}
	for _, u := range units {
		for k := int64(-3); k <= 3; k++ {
			out = append(out, u*k, u*k+1, u*k-1)
		}
	}
	for len(out) < 100000 {
		switch r.Intn(4) {
		case 0: // any 64-bit value
			out = append(out, int64(r.Uint64()))
		case 1: // log-uniform magnitudes: every unit's range
			v := int64(r.Uint64() >> uint(r.Intn(64)))
			if r.Intn(2) == 0 {
				v = -v
			}
			out = append(out, v)
		case 2: // whole units, with zero fields
			out = append(out, r.Int63n(100000)*units[r.Intn(len(units))])
		default: // a few units with a fraction
			out = append(out, r.Int63n(1000)*units[r.Intn(len(units))]+r.Int63n(1000))
		}
	}
	return out
}

func texts(r *rand.Rand) []string {
	pieces := []string{"0", "1", "5", "9", "12", "999", "00", ".", ".5", "1.", "1.5", "0.001",
		"9223372036854775807", "9223372036854775808", "9223372036854775809", "18446744073709551616",
		"2562047", "3000000", "153722867", "106751", "0.000000001", "1.0000000000000000001",
		"0.3333333333333333333", "12345678901234567890123",
		"ns", "us", "µs", "μs", "ms", "s", "m", "h", "d", "S", "H", "x", "sec", "",
		"-", "+", " ", "\xff", "\xc2", "µ", "Ms"}
	out := []string{"", "0", "-0", "+0", "00", "0s", "-", "+", ".", "1d", "1h30m", "1.5h", "-1.5h"}
	for len(out) < 50000 {
		var b strings.Builder
		n := 1 + r.Intn(6)
		for i := 0; i < n; i++ {
			b.WriteString(pieces[r.Intn(len(pieces))])
		}
		out = append(out, b.String())
		// Mostly well-formed texts: numbers with units, which reach the overflow checks.
		var g strings.Builder
		if r.Intn(4) == 0 {
			g.WriteString([]string{"-", "+"}[r.Intn(2)])
		}
		for i := r.Intn(4); i >= 0; i-- {
			g.WriteString(pieces[r.Intn(24)])
			g.WriteString(pieces[24+r.Intn(8)])
		}
		out = append(out, g.String())
	}
	return out
}

func main() {
	r := rand.New(rand.NewSource(23))
	w := bufio.NewWriter(os.Stdout)
	defer w.Flush()
	switch os.Args[1] {
	case "strings":
		for _, v := range values(r) {
			fmt.Fprintf(w, "%d %x\n", v, time.Duration(v).String())
		}
	case "parse":
		for _, t := range texts(r) {
			d, err := time.ParseDuration(t)
			answer := fmt.Sprintf("ok %d", int64(d))
			if err != nil {
				switch msg := err.Error(); {
				case strings.HasPrefix(msg, "time: missing unit"):
					answer = "missing"
				case strings.HasPrefix(msg, "time: unknown unit"):
					answer = "unknown"
				case grammar.MatchString(t):
					answer = "overflow"
				default:
					answer = "invalid"
				}
			}
			fmt.Fprintf(w, "%x %s\n", t, answer)
		}
	}
}
