<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Hand-kept: context = bundle, source = key. Do not run lupdate over it. -->
<TS version="2.1" language="en_US">
<context>
    <name>alerts</name>
    <message>
        <source>DB_DOWNLOADING</source>
        <translation>Preparing your lessons…</translation>
    </message>
    <message>
        <source>DB_DOWNLOAD_FAILED</source>
        <translation>The download failed. Check your internet connection and try again.</translation>
    </message>
</context>
<context>
    <name>buttons</name>
    <message>
        <source>RETRY</source>
        <translation>Try again</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>No</translation>
    </message>
</context>
</TS>
