<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>common_messages::balancing::CBalAdditionalIdentification</name>
    <message>
        <source>not available</source>
        <translation>nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>common_messages::balancing::CBalIdentification</name>
    <message>
        <source>not loaded yet</source>
        <translation>noch nicht geladen</translation>
    </message>
</context>
<context>
    <name>common_messages::monitoring::CMonitoringSet</name>
    <message>
        <source>MODULE_INVALID</source>
        <translation>Ungültiges Modul</translation>
    </message>
    <message>
        <source>MODULE1</source>
        <translation>Modul 1</translation>
    </message>
    <message>
        <source>MODULE2</source>
        <translation>Modul 2</translation>
    </message>
</context>
<context>
    <name>quorix::Application::RightsManager</name>
    <message>
        <source>Operator</source>
        <translation>Bediener</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>Experte</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>Administrator</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Entwickler</translation>
    </message>
    <message>
        <source>Observer</source>
        <translation>Beobachter</translation>
    </message>
</context>
</TS>
