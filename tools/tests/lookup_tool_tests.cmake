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
