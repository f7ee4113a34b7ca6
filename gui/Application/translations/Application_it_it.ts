<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>common_messages::balancing::CBalAdditionalIdentification</name>
    <message>
        <source>not available</source>
        <translation>non disponibile</translation>
    </message>
</context>
<context>
    <name>common_messages::balancing::CBalIdentification</name>
    <message>
        <source>not loaded yet</source>
        <translation>non ancora caricato</translation>
    </message>
</context>
<context>
    <name>common_messages::monitoring::CMonitoringSet</name>
    <message>
        <source>MODULE_INVALID</source>
        <translation>Modulo non valido</translation>
    </message>
    <message>
        <source>MODULE1</source>
        <translation>Modulo 1</translation>
    </message>
    <message>
        <source>MODULE2</source>
        <translation>Modulo 2</translation>
    </message>
</context>
<context>
    <name>quorix::Application::RightsManager</name>
    <message>
        <source>Operator</source>
        <translation>Operatore</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>Esperto</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>Amministratore</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Assistenza</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Sviluppatore</translation>
    </message>
    <message>
        <source>Observer</source>
        <translation>Osservatore</translation>
    </message>
</context>
</TS>
