#!/usr/bin/env bash
# Makes the certificates of the HTTPS tests in the folder given, afresh on
# every call: nothing of them is kept in the repository.
#
#   make_test_certs.sh DIR [LABEL]
#
#   test-ca.pem, test-ca.der   the test authority (its key is thrown away), which the test prefix trusts
#                              while the tests run (tests/support/trust_test_ca)
#   loopback.pem/.key          127.0.0.1 and localhost, by the test authority
#   other-host.pem/.key        another host name only, by the test authority
#   expired.pem/.key           127.0.0.1 and localhost, by the test authority,
#                              valid until a day before it was made
#   unknown-ca.pem/.key        127.0.0.1 and localhost, by an authority nobody
#                              trusts (made here and thrown away)
#
# Every key is a throw-away test key and never leaves DIR.
set -euo pipefail
dir=${1:?usage: make_test_certs.sh DIR [LABEL]}
# LABEL goes into the test authority's name, so that runs of different
# scripts on one prefix each take back only their own.
label=${2:+$2, }
openssl=/usr/bin/openssl
[ -x "$openssl" ] || openssl=openssl
mkdir -p "$dir"
cd "$dir"
rm -f ./*.pem ./*.key ./*.der ./*.srl ./*.csr ./*.ext

# The common name tells the test authority apart in the prefix's trusted
# roots; the setup program removes it again by that name.
make_ca() { # name, common name
  "$openssl" req -x509 -newkey rsa:2048 -nodes -sha256 -days 30 -keyout "$1.key" -out "$1.pem" \
    -subj "/O=Quillmark Tests/CN=$2" \
    -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
}

make_server() { # name, authority, subject alternative names[, days valid]
  printf '%s\n' "basicConstraints=CA:FALSE" "keyUsage=critical,digitalSignature,keyEncipherment" \
    "extendedKeyUsage=serverAuth" "subjectAltName=$3" >"$1.ext"
  local name=${3%%,*}
  "$openssl" req -new -newkey rsa:2048 -nodes -sha256 -keyout "$1.key" -out "$1.csr" \
    -subj "/O=Quillmark Tests/CN=${name#DNS:}" 2>/dev/null
  "$openssl" x509 -req -sha256 -days "${4:-30}" -in "$1.csr" -CA "$2.pem" -CAkey "$2.key" -CAcreateserial \
    -extfile "$1.ext" -out "$1.pem" 2>/dev/null
  rm -f "$1.csr" "$1.ext"
}

loopback="DNS:localhost,DNS:127.0.0.1,IP:127.0.0.1"
make_ca test-ca "Quillmark Test Authority (${label}tests only)"
"$openssl" x509 -in test-ca.pem -outform DER -out test-ca.der
make_server loopback test-ca "$loopback"
make_server other-host test-ca "DNS:other.quillmark.example"
make_server expired test-ca "$loopback" -1
make_ca stranger-ca "Quillmark Untrusted Test Authority (tests only)"
make_server unknown-ca stranger-ca "$loopback"
# No certificate is made later: the authorities' keys go now.
rm -f test-ca.key stranger-ca.key stranger-ca.pem ./*.srl
