# qxfmt port and qxfmt mac --vendor: names looked up in the system's
# services database and the IEEE registries (netbase, ieee-data).
qxfmt_tool_test(port ARGS port 0443 22 65536 x
  OUT "443\n22\n65536\nx\n" ERR_REGEX "'65536': not a port.*'x': not a port" STATUS 1)
qxfmt_tool_test(port_service ARGS port --service 443 22 9999 NEEDS /etc/services
  OUT "https\nssh\n9999\n")
qxfmt_tool_test(port_service_udp ARGS port --service --udp 53 NEEDS /etc/services OUT "domain\n")
qxfmt_tool_test(port_services_file_unreadable ARGS port --services-file /etc 80
  OUT "80\n" ERR_REGEX "'80': cannot read \"/etc\": not a regular file" STATUS 1)
qxfmt_tool_test(mac_vendor
  ARGS mac --vendor 00:1b:63:84:45:e6 02:00:00:00:00:01 01:00:5e:00:00:01 00:1b:63:84
  NEEDS /usr/share/ieee-data/oui.csv
  OUT "Apple, Inc.\n[locally administered]\n[group address]\n00:1b:63:84\n"
  ERR_REGEX "'00:1b:63:84': a vendor needs all six pairs" STATUS 1)
qxfmt_tool_test(mac_with_vendor ARGS mac --with-vendor 00:1b:63:84:45:e6 0xE64584631B00
  NEEDS /usr/share/ieee-data/oui.csv OUT "Apple, Inc. 00:1B:63:84:45:E6\nApple, Inc. 00:1B:63:84:45:E6\n")
qxfmt_tool_test(mac_registry_dir_missing ARGS mac --registry-dir /nonexistent 00:1b:63:84:45:e6
  OUT "00:1b:63:84:45:e6\n" ERR_REGEX "no IEEE registry .* in \"/nonexistent\"" STATUS 1)

# qxfmt compact and qxfmt age: the text face's compact counts and ages.
qxfmt_tool_test(compact ARGS compact 999 1234 1250 999999 -1234 1.5 18446744073709551615 x
  OUT "999\n1.2K\n1.2K\n1M\n-1.2K\n1.5\n18,446,744T\nx\n" ERR_REGEX "'x': not a number" STATUS 1)
qxfmt_tool_test(compact_options ARGS compact --long --per-second --decimals 2 1234567
  OUT "1.23 million/s\n")
qxfmt_tool_test(age ARGS age --now 1591013045 1591012745 1591013045 1591013044.5 1591099445 x
  OUT "5 minutes ago\nnow\nnow\ntomorrow\nx\n" ERR_REGEX "'x': not a timestamp" STATUS 1)
qxfmt_tool_test(age_rfc3339_short ARGS age --short --now 2020-06-01T12:00:00Z
  2020-05-31T08:00:00Z 2020-05-01T12:00:00Z 2020-06-01T09:00:00+02:00
  OUT "yesterday\n1 mo. ago\n5 hr. ago\n")
qxfmt_tool_test(age_zone ARGS age --zone Europe/Berlin --now 2024-03-31T21:30:00Z 2024-03-30T22:30:00Z
  NEEDS /usr/share/zoneinfo/Europe/Berlin OUT "23 hours ago\n")
qxfmt_tool_test(age_unknown_zone ARGS age --zone Nowhere 1
  OUT "1\n" ERR_REGEX "unknown time zone \"Nowhere\"" STATUS 1)
