# Sourced by scripts/test-windows: the signing step proven with a throwaway certificate.
#   certificado_de_teste PASTA   makes in PASTA a self-signed code-signing certificate that
#                                lives two days (certificado.pfx, with its password in
#                                PASTA/senha, and its public half autoridade.pem) and exports
#                                SOMADO_CERTIFICADO and SOMADO_CERTIFICADO_SENHA for the build
#   verificar_assinaturas AUTORIDADE ZIP INSTALADOR PASTA_INSTALADA EXE_POR_ASSINAR
#                                every executable that reaches a user is signed by it, the
#                                certificate went into no package, and an unsigned file fails
# The certificate is made for the test and never leaves build-windows/.

certificado_de_teste() {
  local pasta=$1
  rm -rf "$pasta"
  mkdir -p "$pasta"
  chmod 700 "$pasta"
  openssl rand -hex 16 >"$pasta/senha"
  openssl req -x509 -newkey rsa:3072 -sha256 -days 2 -nodes -keyout "$pasta/chave.pem" \
    -out "$pasta/autoridade.pem" -subj "/O=Quorvel/CN=Somado: certificado de teste" \
    -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
    2>/dev/null
  openssl pkcs12 -export -inkey "$pasta/chave.pem" -in "$pasta/autoridade.pem" \
    -out "$pasta/certificado.pfx" -passout "file:$pasta/senha"
  rm -f "$pasta/chave.pem"
  export SOMADO_CERTIFICADO="$pasta/certificado.pfx"
  SOMADO_CERTIFICADO_SENHA=$(cat "$pasta/senha")
  export SOMADO_CERTIFICADO_SENHA
}

verificar_assinaturas() {
  local autoridade=$1 zip=$2 instalador=$3 instalada=$4 por_assinar=$5
  local temp ficheiro
  temp=$(mktemp -d)
  unzip -q "$zip" -d "$temp/zip"
  for ficheiro in "$instalador" "$instalada/somado.exe" "$temp"/zip/*/somado.exe; do
    osslsigncode verify -CAfile "$autoridade" -in "$ficheiro" >"$temp/verificar.log" 2>&1 || {
      cat "$temp/verificar.log"
      echo "FALHOU: $ficheiro não tem uma assinatura válida do certificado de teste" >&2
      return 1
    }
    echo "Assinado: $(basename "$ficheiro") ($(grep -m1 'Signature verification' "$temp/verificar.log"))"
  done
  # The check itself can fail: the build's own somado.exe is never signed.
  if osslsigncode verify -CAfile "$autoridade" -in "$por_assinar" >/dev/null 2>&1; then
    echo "FALHOU: osslsigncode aceitou $por_assinar, que não foi assinado" >&2
    return 1
  fi
  if unzip -l "$zip" | grep -qiE '\.(pfx|p12|pem|key)$'; then
    echo "FALHOU: o ZIP leva o certificado" >&2
    return 1
  fi
  rm -rf "$temp"
}
