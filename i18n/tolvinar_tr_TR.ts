<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Hand-kept: context = bundle, source = key. Do not run lupdate over it. -->
<TS version="2.1" language="tr_TR">
<context>
    <name>alerts</name>
    <message>
        <source>DB_DOWNLOADING</source>
        <translation>Dersler hazırlanıyor…</translation>
    </message>
    <message>
        <source>DB_DOWNLOAD_FAILED</source>
        <translation>İndirme başarısız oldu. İnternet bağlantınızı kontrol edip yeniden deneyin.</translation>
    </message>
</context>
<context>
    <name>buttons</name>
    <message>
        <source>RETRY</source>
        <translation>Yeniden dene</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>Evet</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>Hayır</translation>
    </message>
</context>
</TS>
